#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class Collider;
class Rigidbody;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class RB_Controller;

// Declares the kit bike crashed when it loses more than decelerationSpeedForCrash of its speed within
// one measuring window of at least 0.05 s, or when it enters a trigger whose object carries one of
// crashTag's tags.
class CrashController : public platform::Behaviour {
public:
    static constexpr float kWindow = 0.05f;  // seconds

    // Not written here: the auto-leveller holds back while it is true.
    bool isCrashed = false;
    std::vector<std::string> crashTag;
    float rbSpeed = 0;                    // m/s at the start of the current window
    float lateRbSpeed = 0;                // m/s at the end of the last window
    float decelerationSpeedForCrash = 5;  // m/s

    static void Reflect(platform::TypeBuilder<CrashController>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    RB_Controller* rbScript = nullptr;
    platform::Rigidbody* rb = nullptr;
    float counter = 0;
    bool windowOpen_ = false;  // rbSpeed already holds the start of the next window
};

}  // namespace Tollan
