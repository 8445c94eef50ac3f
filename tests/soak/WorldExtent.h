#pragma once

#include "platform/core/Vector3.h"

namespace platform {
class Scene;
}

// The ground a scene offers: the box around its static, solid colliders. Its bottom is the world's
// floor (a bike below it fell through); beyond its sides a bike has simply ridden off the world.
struct WorldExtent {
    platform::Vector3 min{};
    platform::Vector3 max{};
    bool found = false;

    static WorldExtent Of(const platform::Scene& scene);
    float floor() const { return min.y; }
    // Over the ground, margin metres inside its sides.
    bool Over(platform::Vector3 p, float margin) const;
};
