#pragma once

#include "platform/core/Vector3.h"

namespace platform {

class Collider;

// The ground contact of a wheel in the last physics step.
struct WheelHit {
    Vector3 point{};
    Vector3 normal{};
    Vector3 forwardDir{};   // rolling direction in the ground plane
    Vector3 sidewaysDir{};  // right of forwardDir in the ground plane
    float force = 0.0f;     // suspension load, newtons
    // (wheel surface speed - ground speed) / max(|ground speed|, 1 m/s); positive while spinning up.
    float forwardSlip = 0.0f;
    // Sideways speed of the contact over max(|forward speed|, 1 m/s); positive when sliding right.
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace platform
