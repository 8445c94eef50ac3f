#pragma once

#include "platform/core/Vector3.h"

namespace Kestrel {

// What the rider's pose reads of its bike in one frame.
struct BikePoseInput {
    platform::Vector3 localBikeVelocity{};
    float currentLeanAngle = 0.0f;
    int CurrentSteerInput = 0;
    bool bikeIsGrounded = true;
    bool isDoingBurnout = false;
    float maxLeanAngle = 40.0f;
};

}  // namespace Kestrel
