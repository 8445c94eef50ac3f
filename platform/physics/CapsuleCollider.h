#pragma once

#include "platform/physics/Collider.h"

namespace platform {

template <typename T> class TypeBuilder;

// A capsule around center along a local axis (direction 0 = X, 1 = Y, 2 = Z); height is the whole
// length, caps included, and never less than the diameter.
class CapsuleCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    Vector3 center{};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vector3 scale) const override;
    void WriteShapeKey(ColliderShapeKey& key) const override;
};

}  // namespace platform
