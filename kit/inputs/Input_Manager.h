#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Button;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

// The kit bike's five control values, smoothed from seven held buttons: steering and throttle ramp
// over inputSmoothingTime, lean, wheelie and front brake follow their buttons at once. The buttons
// reach it only through the press and release handlers; a derived input source may call those from
// keys, or replace any of the five update operations.
class Input_Manager : public platform::Behaviour {
public:
    // Not read here: each button's press and release are wired in the scene to the handlers below.
    platform::Button* gasButton = nullptr;
    platform::Button* backButton = nullptr;
    platform::Button* leftSteerButton = nullptr;
    platform::Button* rightSteerButton = nullptr;
    platform::Button* frontWheelieButton = nullptr;
    platform::Button* backWheelieButton = nullptr;
    platform::Button* brakeButton = nullptr;

    bool combineLeanAndSteering = false;
    // Read by RB_Controller: the back button brakes the front wheel instead of the brake button.
    bool combineBrakeInputs = false;
    float inputSmoothingTime = 0.5f;  // seconds

    float HzInput() const { return hzInput; }
    float VInput() const { return vInput; }
    float LeanInput() const { return leanInput; }
    float WheelieInput() const { return wheelieInput; }
    float FrontBreakInput() const { return frontBreakInput; }

    void OnGasPressed() { isGasPressed = true; }
    void OnGasReleased() { isGasPressed = false; }
    void OnBackPressed() { isBackPressed = true; }
    void OnBackReleased() { isBackPressed = false; }
    void OnLeftSteerPressed() { isLeftSteerButton = true; }
    void OnLeftSteerReleased() { isLeftSteerButton = false; }
    void OnRightSteerPressed() { isRightSteerButton = true; }
    void OnRightSteerReleased() { isRightSteerButton = false; }
    void OnFrontWheeliePressed() { isFrontWheelieButton = true; }
    void OnFrontWheelieReleased() { isFrontWheelieButton = false; }
    void OnBackWheeliePressed() { isBackWheelieButton = true; }
    void OnBackWheelieReleased() { isBackWheelieButton = false; }
    void OnBrakePressed() { isBrakeButtonPressed = true; }
    void OnBrakeReleased() { isBrakeButtonPressed = false; }

    static void Reflect(platform::TypeBuilder<Input_Manager>& t);

    void Start() override;
    void Update() override;

protected:
    // Called each frame in this order.
    virtual void VerticalInput();
    virtual void HZInput();
    virtual void GetLeanValue();
    virtual void GetLeanBackValue();
    virtual void FrontBreak();

    // t / inputSmoothingTime within 0..1; 0 when the smoothing time is 0 or less.
    float Ramp(float t) const;

    float hzInput = 0;
    float vInput = 0;
    float leanInput = 0;
    float wheelieInput = 0;
    float frontBreakInput = 0;

    // Held flags: set by the press handlers, cleared by the release handlers. Scene files may set them
    // too, which holds a button from the start.
    bool isGasPressed = false;
    bool isBackPressed = false;
    bool isLeftSteerButton = false;
    bool isRightSteerButton = false;
    bool isFrontWheelieButton = false;
    bool isBackWheelieButton = false;
    bool isBrakeButtonPressed = false;

private:
    // The ramp timers, in seconds, carried between frames.
    float vInputTime = 0;
    float hzInputTime = 0;
};

}  // namespace Tollan
