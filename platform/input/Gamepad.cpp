/*
 * Reduces a controller to held or not held per command. Axis and Button record the latest controls
 * as events arrive, and commands() combines them on request, so a command with two controls stays
 * held while either one is.
 */
#include "platform/input/Gamepad.h"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>

namespace platform {

void Gamepad::Axis(int axis, int value) {
    // The axis reaches -32768, which divided by 32767 falls just below -1, hence the clamp.
    const float v = std::clamp(float(value) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            // One axis feeds both directions: at 0.8, left receives -0.8 and right 0.8. Hold also
            // gets the previous state.
            stickLeft_ = Hold(stickLeft_, -v);
            stickRight_ = Hold(stickRight_, v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: rightTrigger_ = Hold(rightTrigger_, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: leftTrigger_ = Hold(leftTrigger_, v); break;
        default: break;
    }
}

void Gamepad::Button(int button, bool down) {
    // Button numbers outside the array are ignored.
    if (button >= 0 && button < int(buttons_.size())) buttons_[button] = down;
}

void Gamepad::Clear() { *this = Gamepad{}; }

Gamepad::Commands Gamepad::commands() const {
    Commands c;
    auto set = [&c](GamepadCommand command, bool held) { c[static_cast<int>(command)] = held; };
    set(GamepadCommand::Accelerate, rightTrigger_ || Down(SDL_CONTROLLER_BUTTON_DPAD_UP));
    set(GamepadCommand::Reverse, leftTrigger_ || Down(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    set(GamepadCommand::HandBrake, Down(SDL_CONTROLLER_BUTTON_A) || Down(SDL_CONTROLLER_BUTTON_X));
    set(GamepadCommand::SteerLeft, stickLeft_ || Down(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    set(GamepadCommand::SteerRight, stickRight_ || Down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    set(GamepadCommand::Wheelie, Down(SDL_CONTROLLER_BUTTON_Y));
    set(GamepadCommand::SwitchCamera, Down(SDL_CONTROLLER_BUTTON_B));
    set(GamepadCommand::Boost, Down(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    return c;
}

}  // namespace platform
