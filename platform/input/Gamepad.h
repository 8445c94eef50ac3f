#pragma once

#include <bitset>

#include "platform/input/GamepadBindings.h"

namespace platform {

// One game controller's sticks, triggers and buttons (SDL's game-controller layout) as the commands
// they hold. Analogue controls hold a command from kPress of their travel and let go below kRelease,
// so a stick resting near the threshold does not flicker.
class Gamepad {
public:
    static constexpr float kPress = 0.5f;
    static constexpr float kRelease = 0.3f;
    static constexpr int kCommands = static_cast<int>(GamepadCommand::Count);
    using Commands = std::bitset<kCommands>;

    // SDL_GameControllerAxis and its raw value (sticks -32768..32767, triggers 0..32767).
    void Axis(int axis, int value);
    // SDL_GameControllerButton.
    void Button(int button, bool down);
    void Clear();

    Commands commands() const;
    bool Holds(GamepadCommand command) const { return commands()[static_cast<int>(command)]; }

private:
    static bool Hold(bool held, float travel) { return held ? travel > kRelease : travel > kPress; }
    bool Down(int button) const { return button >= 0 && button < int(buttons_.size()) && buttons_[button]; }

    std::bitset<32> buttons_;
    bool stickLeft_ = false, stickRight_ = false, rightTrigger_ = false, leftTrigger_ = false;
};

}  // namespace platform
