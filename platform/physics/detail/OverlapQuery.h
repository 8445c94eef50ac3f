#pragma once

#include <span>

#include "platform/core/LayerMask.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btCollisionWorld;

namespace platform {
class Collider;
}

namespace platform::detail {

// Colliders touching a sphere or a box, each once, in the order the contact test finds them.
struct OverlapQuery {
    LayerMask mask{};
    bool hitTriggers = false;

    int Sphere(btCollisionWorld& world, Vector3 center, float radius, std::span<Collider*> results) const;
    int Box(btCollisionWorld& world, Vector3 center, Vector3 halfExtents, Quaternion orientation,
            std::span<Collider*> results) const;
};

}  // namespace platform::detail
