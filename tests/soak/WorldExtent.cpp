/*
 * Merges the bounds of a scene's static, solid colliders into one box and tests whether a point
 * lies over it, whatever its height.
 */
#include "tests/soak/WorldExtent.h"

#include <algorithm>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

WorldExtent WorldExtent::Of(const platform::Scene& scene) {
    std::vector<platform::Collider*> colliders;
    scene.FindObjectsOfType(colliders);
    WorldExtent extent;
    for (const platform::Collider* c : colliders) {
        if (c->isTrigger || c->attachedRigidbody()) continue;
        const platform::Bounds b = c->bounds();
        // The first box is taken whole: merging it with the zeroed min and max would pull the
        // origin in.
        extent.min = extent.found ? platform::Vector3::Min(extent.min, b.min()) : b.min();
        extent.max = extent.found ? platform::Vector3::Max(extent.max, b.max()) : b.max();
        extent.found = true;
    }
    return extent;
}

bool WorldExtent::Over(platform::Vector3 p, float margin) const {
    return found && p.x >= min.x + margin && p.x <= max.x - margin && p.z >= min.z + margin && p.z <= max.z - margin;
}
