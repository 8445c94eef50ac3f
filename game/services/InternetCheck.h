#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {
class Routine;
template <typename T> class TypeBuilder;
}  // namespace platform

// Probes a fixed web page again and again, checkInterval seconds of game time after each probe has
// finished, and keeps whether the last one succeeded. Counts as connected until a probe fails.
class InternetCheck final : public platform::Behaviour {
public:
    static constexpr const char* kDefaultTestURL = "https://www.wikipedia.org/";

    // The probe's address is fixed here: the built-in one, unless the device layer names another.
    InternetCheck();

    float checkInterval = 5.0f;
    bool isConnected = true;

    const std::string& testURL() const { return testURL_; }

    void Start() override;

    static void Reflect(platform::TypeBuilder<InternetCheck>& t);

private:
    platform::Routine CheckInternetConnectionRoutine();
    platform::Routine CheckInternetConnection();

    std::string testURL_;
};
