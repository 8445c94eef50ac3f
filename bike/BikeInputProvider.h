#pragma once

#include "platform/core/KeyCode.h"
#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

class KestrelBikeController;
class UiButton_Kstl;

// Keys and on-screen buttons to the bike's six control values, 0 or 1 each, once per frame.
class BikeInputProvider : public platform::Behaviour {
public:
    KestrelBikeController* kestrelBikeController = nullptr;

    platform::KeyCode AccelerateKey = platform::KeyCode::None;
    platform::KeyCode ReverseKey = platform::KeyCode::None;
    platform::KeyCode HandBrakeKey = platform::KeyCode::None;
    platform::KeyCode SteeringLeftKey = platform::KeyCode::None;
    platform::KeyCode SteeringRightKey = platform::KeyCode::None;
    platform::KeyCode WheelieKey = platform::KeyCode::None;

    UiButton_Kstl* AccelerateButton = nullptr;
    UiButton_Kstl* ReverseButton = nullptr;
    UiButton_Kstl* HandBrakeButton = nullptr;
    UiButton_Kstl* SteeringLeftButton = nullptr;
    UiButton_Kstl* SteeringRightButton = nullptr;
    UiButton_Kstl* WheelieButton = nullptr;

    // Binds W, S, Space, A, D and Left Shift.
    void setDefaultInput();
    void SetPlayerInput();
    // Points the gamepad's commands at this bike's keys, so a bike bound to other keys rides by pad too.
    void OnEnable() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<BikeInputProvider>& t);

    float accelerateValue() const { return Accelerate; }
    float reverseValue() const { return Reverse; }
    float handBrakeValue() const { return HandBrake; }
    float steeringLeftValue() const { return SteeringLeft; }
    float steeringRightValue() const { return SteeringRight; }
    float wheelieValue() const { return Wheelie; }

private:
    static float Value(platform::KeyCode key, const UiButton_Kstl* button);

    float Accelerate = 0;
    float Reverse = 0;
    float HandBrake = 0;
    float SteeringLeft = 0;
    float SteeringRight = 0;
    float Wheelie = 0;
    bool warnedNoController_ = false;
};

}  // namespace Kestrel
