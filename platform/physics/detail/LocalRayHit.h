#pragma once

#include "platform/physics/detail/LocalRay.h"

namespace platform::detail {

// Where a local ray first enters a shape: distance along the ray and the outward face normal there.
struct LocalRayHit {
    double distance = 0.0;
    Double3 normal{};
};

}  // namespace platform::detail
