#pragma once

#include <string_view>

#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
class Text;
template <typename T> class TypeBuilder;
}  // namespace platform

// A short note on the screen: Show puts the text on the panel and shows it for a few seconds of real
// time (a paused game still sees it go).
class Toast final : public platform::Behaviour {
public:
    platform::GameObject* panel = nullptr;
    platform::Text* message = nullptr;
    float seconds = 2.0f;

    void Start() override;
    void Update() override;
    void Show(std::string_view text);
    bool isShowing() const { return remaining_ > 0.0f; }

    static void Reflect(platform::TypeBuilder<Toast>& t);

private:
    float remaining_ = 0.0f;
};
