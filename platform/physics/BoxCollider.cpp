/*
 * Gives Collider a box shape built from center and size, and packs the same two fields into the
 * shape key so that an edit to either changes it.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/detail/ColliderShape.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

std::unique_ptr<detail::ColliderShape> BoxCollider::CreateShape(Vector3 scale) const {
    // Size is scaled, then halved: 2 under a scale of 3 gives 3.
    return detail::ColliderShape::Box(Vector3::Scale(size, scale) * 0.5f, Vector3::Scale(center, scale));
}

void BoxCollider::WriteShapeKey(ColliderShapeKey& key) const {
    key.values = {center.x, center.y, center.z, size.x, size.y, size.z};
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace platform
