/*
 * Turns key states into the same press and release calls that on-screen buttons make, then lets
 * Input_Manager do the smoothing. Each frame Follow compares an action's keys with held_ and
 * passes a change on to Press, which sets or clears the base class's flag. Lean has no flag, so
 * its keys are read directly in GetLeanValue.
 */
#include "kit/inputs/KeyboardInput.h"

#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"

namespace Tollan {

bool KeyboardInput::AnyHeld(const Keys& keys) {
    for (platform::KeyCode k : keys)
        if (platform::Input::GetKey(k)) return true;
    return false;
}

void KeyboardInput::Press(Action action, bool down) {
    switch (action) {
        case Gas: down ? OnGasPressed() : OnGasReleased(); break;
        case Back: down ? OnBackPressed() : OnBackReleased(); break;
        case LeftSteer: down ? OnLeftSteerPressed() : OnLeftSteerReleased(); break;
        case RightSteer: down ? OnRightSteerPressed() : OnRightSteerReleased(); break;
        case FrontWheelie: down ? OnFrontWheeliePressed() : OnFrontWheelieReleased(); break;
        case BackWheelie: down ? OnBackWheeliePressed() : OnBackWheelieReleased(); break;
        case Brake: down ? OnBrakePressed() : OnBrakeReleased(); break;
        // kActions is the number of actions and sizes held_; it is no action itself.
        case kActions: break;
    }
}

void KeyboardInput::Follow(Action action, const Keys& keys) {
    const bool held = AnyHeld(keys);
    // held_ starts out false, so an untouched key sends no release, and a flag preset by the scene
    // stays set until its key is pressed and let go.
    if (held == held_[action]) return;
    held_[action] = held;
    Press(action, held);
}

namespace {
platform::KeyCode First(const KeyboardInput::Keys& keys) {
    // An empty list gives None, since front() on an empty vector is undefined.
    return keys.empty() ? platform::KeyCode::None : keys.front();
}
}  // namespace

void KeyboardInput::OnEnable() {
    // The pad's hand brake is the front brake here, its wheelie the nose-up one; boost stays the pad's.
    platform::GamepadBindings pad = platform::Input::gamepadBindings();
    // Copied when enabled: a key list changed later reaches the gamepad at the next enable.
    pad.accelerate = First(gasKeys);
    pad.reverse = First(backKeys);
    pad.handBrake = First(brakeKeys);
    pad.steerLeft = First(leftSteerKeys);
    pad.steerRight = First(rightSteerKeys);
    pad.wheelie = First(backWheelieKeys);
    platform::Input::setGamepadBindings(pad);
}

void KeyboardInput::Update() {
    Follow(Gas, gasKeys);
    Follow(Back, backKeys);
    Follow(LeftSteer, leftSteerKeys);
    Follow(RightSteer, rightSteerKeys);
    Follow(FrontWheelie, frontWheelieKeys);
    Follow(BackWheelie, backWheelieKeys);
    Follow(Brake, brakeKeys);
    // Must come last, so that a key pressed this frame already counts in this frame's ramps.
    Input_Manager::Update();
}

void KeyboardInput::GetLeanValue() {
    Input_Manager::GetLeanValue();
    // A held mouse button has already set leanInput and takes precedence over the keys.
    if (combineLeanAndSteering || leanInput != 0) return;
    // As with the mouse buttons, right wins when both are held.
    if (AnyHeld(leanRightKeys))
        leanInput = 1;
    else if (AnyHeld(leanLeftKeys))
        leanInput = -1;
}

void KeyboardInput::Reflect(platform::TypeBuilder<KeyboardInput>& t) {
    using K = KeyboardInput;
    t.Base<Input_Manager>()
        .Field("gasKeys", &K::gasKeys)
        .Field("backKeys", &K::backKeys)
        .Field("leftSteerKeys", &K::leftSteerKeys)
        .Field("rightSteerKeys", &K::rightSteerKeys)
        .Field("frontWheelieKeys", &K::frontWheelieKeys)
        .Field("backWheelieKeys", &K::backWheelieKeys)
        .Field("brakeKeys", &K::brakeKeys)
        .Field("leanLeftKeys", &K::leanLeftKeys)
        .Field("leanRightKeys", &K::leanRightKeys);
}

}  // namespace Tollan
