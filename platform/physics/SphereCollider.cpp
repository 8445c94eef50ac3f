/*
 * Builds a collision sphere from the collider's settings and the object's scale, and lists the
 * settings that its shape depends on.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/ColliderShape.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

std::unique_ptr<detail::ColliderShape> SphereCollider::CreateShape(Vector3 scale) const {
    // The absolute values keep a mirrored object's radius positive: scale (2, -3, 1) gives 3, so
    // 0.5 becomes 1.5.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return detail::ColliderShape::Sphere(radius * s, Vector3::Scale(center, scale));
}

void SphereCollider::WriteShapeKey(ColliderShapeKey& key) const { key.values = {center.x, center.y, center.z, radius}; }

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

}  // namespace platform
