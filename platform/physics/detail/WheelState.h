#pragma once

#include "platform/core/Vector3.h"
#include "platform/physics/WheelHit.h"

namespace platform::detail {

class BodyHandle;

// What a wheel keeps between steps.
struct WheelState {
    BodyHandle* body = nullptr;
    bool grounded = false;
    WheelHit hit{};
    float extension = 0.0f;    // wheel centre below the suspension top, metres
    float spin = 0.0f;         // radians per second, positive rolling forward
    float spinAngle = 0.0f;    // degrees, for the drawn pose
    float sprungForce = 0.0f;  // newtons
    // Grip state: slips of the last step that were sliding, 0 while the tyre held.
    float slidingForwardSlip = 0.0f;
    float slidingSidewaysSlip = 0.0f;
    // A slow tyre holds on to a point of the ground, so that nothing creeps.
    bool anchored = false;
    Vector3 anchor{};
    unsigned warned = 0;
};

}  // namespace platform::detail
