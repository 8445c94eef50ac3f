#pragma once

#include <vector>

#include "kit/inputs/Input_Manager.h"
#include "platform/core/KeyCode.h"

namespace Tollan {

// Input_Manager fed from the keyboard and the mouse, and from gamepads, whose controls the platform
// reports as held keys: enabled, it binds the gamepad's commands to the first key of each action. Each
// action holds while any of its keys is held; only a change of that calls a handler, so on-screen
// buttons wired to the same handlers keep working beside the keys.
class KeyboardInput : public Input_Manager {
public:
    using Keys = std::vector<platform::KeyCode>;

    Keys gasKeys{platform::KeyCode::W, platform::KeyCode::UpArrow};
    Keys backKeys{platform::KeyCode::S, platform::KeyCode::DownArrow};
    Keys leftSteerKeys{platform::KeyCode::A, platform::KeyCode::LeftArrow};
    Keys rightSteerKeys{platform::KeyCode::D, platform::KeyCode::RightArrow};
    // Nose down; with the brake held it is a stoppie.
    Keys frontWheelieKeys{platform::KeyCode::LeftControl};
    // Nose up: the wheelie.
    Keys backWheelieKeys{platform::KeyCode::LeftShift};
    Keys brakeKeys{platform::KeyCode::Space};
    // Rider lean beside the mouse buttons (unless lean follows the steering).
    Keys leanLeftKeys{platform::KeyCode::Q};
    Keys leanRightKeys{platform::KeyCode::E};

    static void Reflect(platform::TypeBuilder<KeyboardInput>& t);

    void OnEnable() override;
    void Update() override;

protected:
    void GetLeanValue() override;

private:
    enum Action { Gas, Back, LeftSteer, RightSteer, FrontWheelie, BackWheelie, Brake, kActions };
    static bool AnyHeld(const Keys& keys);
    void Follow(Action action, const Keys& keys);
    void Press(Action action, bool down);

    bool held_[kActions] = {};
};

}  // namespace Tollan
