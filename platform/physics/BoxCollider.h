#pragma once

#include "platform/physics/Collider.h"

namespace platform {

template <typename T> class TypeBuilder;

// A box of size around center, both in the object's local space.
class BoxCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);

    Vector3 center{};
    Vector3 size{1.0f, 1.0f, 1.0f};

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vector3 scale) const override;
    void WriteShapeKey(ColliderShapeKey& key) const override;
};

}  // namespace platform
