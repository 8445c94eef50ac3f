/*
 * Turns the held-button flags into the five control values once a frame. Throttle and steering
 * work alike: a timer in seconds is moved up or down by the frame time, Ramp turns it into a size
 * from 0 to 1, and the branch taken gives the sign. The timer thus holds no direction; that lives
 * in the sign of the value from the frame before. Lean, wheelie and front brake have no timer and
 * jump straight to their values. The bike's physics step later reads the results through the
 * getters.
 */
#include "kit/inputs/Input_Manager.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace Tollan {

namespace Mathf = platform::Mathf;

namespace {
// Steering moves ten times as fast as the throttle while a button is held, seven times on release.
constexpr float kSteerPressRate = 10.0f;
// With inputSmoothingTime at 0.5, a press reaches full steering in 0.05 s and a release returns to
// 0 in about 0.07 s.
constexpr float kSteerReleaseRate = 7.0f;
// A timer at or below this counts as rest and snaps to 0.
constexpr float kRest = 0.01f;
}  // namespace

float Input_Manager::Ramp(float t) const {
    // The negated test also catches a NaN smoothing time, which "<= 0" would let through to the
    // division.
    if (!(inputSmoothingTime > 0.0f)) return 0.0f;
    return Mathf::Clamp01(t / inputSmoothingTime);
}

void Input_Manager::Start() {
    hzInput = 0;
    vInput = 0;
}

void Input_Manager::Update() {
    VerticalInput();
    HZInput();
    GetLeanValue();
    GetLeanBackValue();
    FrontBreak();
}

void Input_Manager::VerticalInput() {
    const float dt = platform::Time::deltaTime();
    float& t = vInputTime;
    // The last step may have carried the timer past either end. Without this clamp a long press
    // would store up surplus time, and the release would do nothing until that had drained.
    t = Mathf::Clamp(t, 0.0f, inputSmoothingTime);
    if (isGasPressed) {
        if (vInput < 0) {
            // Gas against a backward value first drains it at double rate. When Ramp reaches 0 the
            // result is -0, which does not count as below 0, so the next frame takes the rising
            // branch.
            t -= 2 * dt;
            vInput = -Ramp(t);
        } else {
            t += dt;
            vInput = Ramp(t);
        }
    } else if (!isBackPressed) {
        if (t <= kRest) {
            vInput = 0;
            t = 0;
            return;
        }
        t -= dt;
        // Keeps the sign while the size shrinks; a value that has just become -0 fails the second
        // test as well.
        if (vInput < 0) vInput = -Ramp(t);
        if (vInput > 0) vInput = Ramp(t);
    }
    // With gas held too this runs on the timer the gas step left, so the two cancel out.
    if (isBackPressed) {
        // Back against a forward value drains it at double rate; from kRest down it starts to
        // build the negative side.
        if (vInput > kRest) {
            t -= 2 * dt;
            vInput = Ramp(t);
        } else {
            t += dt;
            vInput = -Ramp(t);
        }
    }
}

void Input_Manager::HZInput() {
    const float dt = platform::Time::deltaTime();
    float& t = hzInputTime;
    t = Mathf::Clamp(t, 0.0f, inputSmoothingTime);
    if (!isRightSteerButton && !isLeftSteerButton) {
        if (t <= kRest) {
            hzInput = 0;
            t = 0;
            return;
        }
        // Release uses a single rate for both directions, since the timer holds size without side.
        t -= kSteerReleaseRate * dt;
        if (hzInput < 0) hzInput = -Ramp(t);
        if (hzInput > 0) hzInput = Ramp(t);
        return;
    }
    if (isRightSteerButton) {
        if (hzInput < 0) {
            t -= kSteerPressRate * dt;
            hzInput = -Ramp(t);
        } else {
            t += kSteerPressRate * dt;
            hzInput = Ramp(t);
        }
    }
    // A second if, not an else: with both buttons held the left step undoes the right one. From
    // rest, with 0.02 s frames and 0.5 s smoothing, the timer goes to 0.2 (hzInput 0.4) and back
    // to 0.
    if (isLeftSteerButton) {
        if (hzInput > kRest) {
            t -= kSteerPressRate * dt;
            hzInput = Ramp(t);
        } else {
            t += kSteerPressRate * dt;
            hzInput = -Ramp(t);
        }
    }
}

void Input_Manager::GetLeanValue() {
    // Copies this frame's steering, so HZInput has to run first; the mouse buttons are then
    // ignored.
    if (combineLeanAndSteering) {
        leanInput = hzInput;
        return;
    }
    // The secondary button wins when both are held.
    if (platform::Input::GetMouseButton(1))
        leanInput = 1;
    else if (platform::Input::GetMouseButton(0))
        leanInput = -1;
    else
        leanInput = 0;
}

void Input_Manager::GetLeanBackValue() {
    // The front button wins when both are held. 1 pitches the nose down and -1 pitches it up.
    if (isFrontWheelieButton)
        wheelieInput = 1;
    else if (isBackWheelieButton)
        wheelieInput = -1;
    else
        wheelieInput = 0;
}

void Input_Manager::FrontBreak() { frontBreakInput = isBrakeButtonPressed ? 1.0f : 0.0f; }

void Input_Manager::Reflect(platform::TypeBuilder<Input_Manager>& t) {
    using I = Input_Manager;
    // The values appear twice, as State for the raw members and as Property for the getters. The
    // Method names are what the on-screen buttons' wiring refers to, so a renamed one loses its
    // button.
    t.Field("gasButton", &I::gasButton)
        .Field("backButton", &I::backButton)
        .Field("leftSteerButton", &I::leftSteerButton)
        .Field("rightSteerButton", &I::rightSteerButton)
        .Field("frontWheelieButton", &I::frontWheelieButton)
        .Field("backWheelieButton", &I::backWheelieButton)
        .Field("brakeButton", &I::brakeButton)
        .Field("isGasPressed", &I::isGasPressed)
        .Field("isBackPressed", &I::isBackPressed)
        .Field("isLeftSteerButton", &I::isLeftSteerButton)
        .Field("isRightSteerButton", &I::isRightSteerButton)
        .Field("isFrontWheelieButton", &I::isFrontWheelieButton)
        .Field("isBackWheelieButton", &I::isBackWheelieButton)
        .Field("isBrakeButtonPressed", &I::isBrakeButtonPressed)
        .Field("combineLeanAndSteering", &I::combineLeanAndSteering)
        .Field("combineBrakeInputs", &I::combineBrakeInputs)
        .Field("inputSmoothingTime", &I::inputSmoothingTime)
        .State("vInputTime", &I::vInputTime)
        .State("hzInputTime", &I::hzInputTime)
        .State("hzInput", &I::hzInput)
        .State("vInput", &I::vInput)
        .State("leanInput", &I::leanInput)
        .State("wheelieInput", &I::wheelieInput)
        .State("frontBreakInput", &I::frontBreakInput)
        .Property("HzInput", &I::HzInput)
        .Property("VInput", &I::VInput)
        .Property("LeanInput", &I::LeanInput)
        .Property("WheelieInput", &I::WheelieInput)
        .Property("FrontBreakInput", &I::FrontBreakInput)
        .Method("OnGasPressed", &I::OnGasPressed)
        .Method("OnGasReleased", &I::OnGasReleased)
        .Method("OnBackPressed", &I::OnBackPressed)
        .Method("OnBackReleased", &I::OnBackReleased)
        .Method("OnLeftSteerPressed", &I::OnLeftSteerPressed)
        .Method("OnLeftSteerReleased", &I::OnLeftSteerReleased)
        .Method("OnRightSteerPressed", &I::OnRightSteerPressed)
        .Method("OnRightSteerReleased", &I::OnRightSteerReleased)
        .Method("OnFrontWheeliePressed", &I::OnFrontWheeliePressed)
        .Method("OnFrontWheelieReleased", &I::OnFrontWheelieReleased)
        .Method("OnBackWheeliePressed", &I::OnBackWheeliePressed)
        .Method("OnBackWheelieReleased", &I::OnBackWheelieReleased)
        .Method("OnBrakePressed", &I::OnBrakePressed)
        .Method("OnBrakeReleased", &I::OnBrakeReleased);
}

}  // namespace Tollan
