#pragma once

#include "platform/physics/Collider.h"

namespace platform {

template <typename T> class TypeBuilder;

// A sphere around center; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);

    Vector3 center{};
    float radius = 0.5f;

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vector3 scale) const override;
    void WriteShapeKey(ColliderShapeKey& key) const override;
};

}  // namespace platform
