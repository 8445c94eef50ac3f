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
    // While the tyre slides: (wheel surface speed - ground speed) / max(|ground speed|, 1 m/s),
    // positive while spinning up. While it grips: the slip at which the friction curve gives the force
    // it carries, so it grows with the force and reaches the extremum slip where grip breaks.
    float forwardSlip = 0.0f;
    // Likewise sideways: sliding, the sideways speed of the contact over max(|forward speed|, 1 m/s);
    // gripping, the curve's slip for the sideways force it carries. Positive toward a slide to the right.
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace platform
