/*
 * Builds a capsule shape from the collider's fields under a scale that may differ per axis, and
 * packs the same fields, unscaled, into the shape key.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/ColliderShape.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

std::unique_ptr<detail::ColliderShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    // A direction outside 0 to 2 falls back to 1, the Y axis.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const float along = std::fabs(scale[axis]);
    // The radius follows the larger of the two other axes' scales.
    const float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    const float r = radius * across;
    // With direction 1, radius 0.5, height 2 and scale (2, 1, 3), r is 1.5 and the height of 2 is
    // raised to 3, leaving just the two caps.
    return detail::ColliderShape::Capsule(r, std::max(height * along, 2.0f * r), axis, Vector3::Scale(center, scale));
}

void CapsuleCollider::WriteShapeKey(ColliderShapeKey& key) const {
    key.values = {center.x, center.y, center.z, radius, height, float(direction)};
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform
