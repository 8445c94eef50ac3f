#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Tollan {

class Input_Manager;

// Shifts the rider's body forward and back with the wheelie input and sideways with the lean input,
// through its local position; the IK chains follow the moved body. Without input the body hunts back
// to where each offset is 0.
class PlayerLeaning : public platform::Behaviour {
public:
    static constexpr int kSettleFrames = 10;  // frames counted before the offsets are applied

    float maxLeanForward = 0.5f;  // metres
    float maxLeanBack = -0.3f;
    float maxLeanSide = 0.45f;
    float forwardLeanSmoothTime = 0.5f;  // seconds from full back to full forward
    float rightLeanSmoothTime = 0.5f;

    float forwardOffset() const { return forwardPos; }
    float rightOffset() const { return rightPos; }
    float forwardTimer() const { return forwardT; }
    float rightTimer() const { return rightT; }

    static void Reflect(platform::TypeBuilder<PlayerLeaning>& t);

    void Start() override;
    void Update() override;

private:
    float F(float t) const;
    float S(float t) const;
    // One axis: the timer follows the input, or without input hunts back to the offset's zero.
    template <typename Ramp> void Lean(float input, float& timer, float& pos, Ramp ramp) const;

    Input_Manager* inputs = nullptr;
    float forwardPos = 0;
    float rightPos = 0;
    float forwardInput = 0;
    float rightInput = 0;
    float forwardT = 0;
    float rightT = 0;
    bool firstLeanFinished = false;
    float updateCount = 0;
};

}  // namespace Tollan
