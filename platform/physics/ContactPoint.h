#pragma once

#include "platform/core/Vector3.h"

namespace platform {

class Collider;

// One point of a contact, seen from the collider that receives the callback.
struct ContactPoint {
    Vector3 point{};
    // Unit normal pointing from the other collider toward this one (the way this one is pushed).
    Vector3 normal{};
    // Negative while the two overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace platform
