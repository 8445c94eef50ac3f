#pragma once

#include "platform/core/LayerMask.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionWorld;

namespace platform::detail {

class StaticRayTree;

// One closest-hit ray cast with our filters: layer mask, triggers, and a body to look through (a
// wheel never sees its own vehicle).
struct RayQuery {
    Vector3 origin{};
    Vector3 direction{};  // unit
    float maxDistance = 0.0f;
    LayerMask mask{};
    bool hitTriggers = false;
    const btCollisionObject* ignore = nullptr;

    bool Cast(const btCollisionWorld& world, RaycastHit& hit) const;
    // The same against static colliders only: for a mask that no body's collider is on, without triggers.
    bool CastStatic(const StaticRayTree& statics, RaycastHit& hit) const;
};

}  // namespace platform::detail
