/*
 * Turns key and on-screen button states into six control values and hands them to the bike
 * controller on every Update. Enabling the component also copies its key bindings into the shared
 * gamepad bindings, so the keys have to be set before that for the pad to follow them.
 */
#include "bike/BikeInputProvider.h"

#include "bike/KestrelBikeController.h"
#include "bike/UiButton_Kstl.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"

namespace Kestrel {

using platform::KeyCode;

// Changes only the key fields; the gamepad bindings keep the earlier keys until OnEnable runs
// again.
void BikeInputProvider::setDefaultInput() {
    AccelerateKey = KeyCode::W;
    ReverseKey = KeyCode::S;
    HandBrakeKey = KeyCode::Space;
    SteeringLeftKey = KeyCode::A;
    SteeringRightKey = KeyCode::D;
    WheelieKey = KeyCode::LeftShift;
}

// The key is asked first and a held key settles the result, so key and button together still give
// 1, not 2. A null button counts as not pressed.
float BikeInputProvider::Value(KeyCode key, const UiButton_Kstl* button) {
    if (platform::Input::GetKey(key)) return 1.0f;
    return button && button->isPressed ? 1.0f : 0.0f;
}

// The six values are stored before the controller check, so the value accessors stay current even
// with no controller wired.
void BikeInputProvider::SetPlayerInput() {
    Accelerate = Value(AccelerateKey, AccelerateButton);
    Reverse = Value(ReverseKey, ReverseButton);
    HandBrake = Value(HandBrakeKey, HandBrakeButton);
    SteeringLeft = Value(SteeringLeftKey, SteeringLeftButton);
    SteeringRight = Value(SteeringRightKey, SteeringRightButton);
    Wheelie = Value(WheelieKey, WheelieButton);
    if (!kestrelBikeController) {
        // A template without its controller: say so once rather than crash every frame.
        if (!warnedNoController_) platform::Log::Warning("BikeInputProvider has no KestrelBikeController to drive");
        // Set on every pass without a controller and not cleared here, so the warning is logged
        // once per component.
        warnedNoController_ = true;
        return;
    }
    kestrelBikeController->provideInput(Accelerate, Reverse, HandBrake, SteeringLeft, SteeringRight, Wheelie);
}

// Starts from the current bindings and replaces six entries, which keeps whatever else they hold.
// The bindings are shared, so the provider enabled last decides them.
void BikeInputProvider::OnEnable() {
    platform::GamepadBindings pad = platform::Input::gamepadBindings();
    pad.accelerate = AccelerateKey;
    pad.reverse = ReverseKey;
    pad.handBrake = HandBrakeKey;
    pad.steerLeft = SteeringLeftKey;
    pad.steerRight = SteeringRightKey;
    pad.wheelie = WheelieKey;
    platform::Input::setGamepadBindings(pad);
}

void BikeInputProvider::Update() { SetPlayerInput(); }

void BikeInputProvider::Reflect(platform::TypeBuilder<BikeInputProvider>& t) {
    using P = BikeInputProvider;
    // The six values registered as State are recomputed by each SetPlayerInput, so a value written
    // to them from outside lasts only until the next Update.
    t.Field("kestrelBikeController", &P::kestrelBikeController)
        .Field("AccelerateKey", &P::AccelerateKey)
        .Field("ReverseKey", &P::ReverseKey)
        .Field("HandBrakeKey", &P::HandBrakeKey)
        .Field("SteeringLeftKey", &P::SteeringLeftKey)
        .Field("SteeringRightKey", &P::SteeringRightKey)
        .Field("WheelieKey", &P::WheelieKey)
        .Field("AccelerateButton", &P::AccelerateButton)
        .Field("ReverseButton", &P::ReverseButton)
        .Field("HandBrakeButton", &P::HandBrakeButton)
        .Field("SteeringLeftButton", &P::SteeringLeftButton)
        .Field("SteeringRightButton", &P::SteeringRightButton)
        .Field("WheelieButton", &P::WheelieButton)
        .State("Accelerate", &P::Accelerate)
        .State("Reverse", &P::Reverse)
        .State("HandBrake", &P::HandBrake)
        .State("SteeringLeft", &P::SteeringLeft)
        .State("SteeringRight", &P::SteeringRight)
        .State("Wheelie", &P::Wheelie)
        .Method("setDefaultInput", &P::setDefaultInput);
}

}  // namespace Kestrel
