#pragma once

#include "platform/core/KeyCode.h"

namespace platform {

// What a gamepad's controls do, each as a key it holds while the control is held.
enum class GamepadCommand {
    Accelerate,
    Reverse,
    HandBrake,
    SteerLeft,
    SteerRight,
    Wheelie,
    SwitchCamera,
    Boost,
    Count
};

// The key each gamepad command holds. The defaults are the bike's keys of its template; a bike's input
// component binds its own keys when it is enabled. KeyCode::None leaves a command unbound.
struct GamepadBindings {
    KeyCode accelerate = KeyCode::W;       // right trigger, d-pad up
    KeyCode reverse = KeyCode::S;          // left trigger, d-pad down
    KeyCode handBrake = KeyCode::Space;    // A or X
    KeyCode steerLeft = KeyCode::A;        // left stick or d-pad left
    KeyCode steerRight = KeyCode::D;       // left stick or d-pad right
    KeyCode wheelie = KeyCode::LeftShift;  // Y
    KeyCode switchCamera = KeyCode::C;     // B
    KeyCode boost = KeyCode::LeftAlt;      // right shoulder

    KeyCode Key(GamepadCommand command) const {
        switch (command) {
            case GamepadCommand::Accelerate: return accelerate;
            case GamepadCommand::Reverse: return reverse;
            case GamepadCommand::HandBrake: return handBrake;
            case GamepadCommand::SteerLeft: return steerLeft;
            case GamepadCommand::SteerRight: return steerRight;
            case GamepadCommand::Wheelie: return wheelie;
            case GamepadCommand::SwitchCamera: return switchCamera;
            case GamepadCommand::Boost: return boost;
            case GamepadCommand::Count: break;
        }
        return KeyCode::None;
    }
};

}  // namespace platform
