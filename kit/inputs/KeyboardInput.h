#pragma once

#include <vector>

#include "kit/inputs/Input_Manager.h"
#include "platform/core/KeyCode.h"

namespace Tollan {

// Input_Manager fed from the keyboard, the mouse and gamepad buttons (which the platform reports as
// held keys). Each action holds while any of its keys is held; only a change of that calls a handler,
// so on-screen buttons wired to the same handlers keep working beside the keys.
class KeyboardInput : public Input_Manager {
public:
    using Keys = std::vector<platform::KeyCode>;

    Keys gasKeys{platform::KeyCode::W, platform::KeyCode::UpArrow, platform::KeyCode::JoystickButton0};
    Keys backKeys{platform::KeyCode::S, platform::KeyCode::DownArrow, platform::KeyCode::JoystickButton1};
    Keys leftSteerKeys{platform::KeyCode::A, platform::KeyCode::LeftArrow};
    Keys rightSteerKeys{platform::KeyCode::D, platform::KeyCode::RightArrow};
    // Nose down; with the brake held it is a stoppie.
    Keys frontWheelieKeys{platform::KeyCode::LeftControl, platform::KeyCode::JoystickButton5};
    // Nose up: the wheelie.
    Keys backWheelieKeys{platform::KeyCode::LeftShift, platform::KeyCode::JoystickButton4};
    Keys brakeKeys{platform::KeyCode::Space, platform::KeyCode::JoystickButton2};
    // Rider lean beside the mouse buttons (unless lean follows the steering).
    Keys leanLeftKeys{platform::KeyCode::Q};
    Keys leanRightKeys{platform::KeyCode::E};

    static void Reflect(platform::TypeBuilder<KeyboardInput>& t);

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
