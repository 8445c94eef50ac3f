#pragma once

#include "platform/core/Vector3.h"

namespace platform {

// One live particle of a system, in world space.
struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    float age = 0.0f;       // seconds since it was emitted
    float lifetime = 1.0f;  // seconds it lives
    float spin = 0.0f;      // turn of its billboard, radians

    // 0 at emission, 1 at the end of its life.
    float progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace platform
