#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere around center; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    Vector3 center{};
    float radius = 0.5f;

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vector3 scale) const override;
    void WriteShapeKey(ColliderShapeKey& key) const override;
};

}  // namespace platform
