#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Bounds.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ColliderShapeKey.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

class PhysicsWorld;
class Rigidbody;
namespace detail {
class ColliderHandle;
class ColliderShape;
}  // namespace detail

// Base of every collider. A collider under a rigid body (on its object or a child object) becomes part
// of that body's shape; one without a body is static. A trigger never pushes anything: it reports
// OnTriggerEnter/Exit and is skipped by ray casts. The object's layer is the collider's layer.
// Settings are plain fields, picked up at the next physics step.
class Collider : public Behaviour {
public:
    static void Reflect(TypeBuilder<Collider>& t);

    Collider();
    ~Collider() override;

    bool isTrigger = false;
    PhysicsMaterial material;

    // The body this collider belongs to, nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as it is placed now.
    Bounds bounds() const;
    // Order of first activation; contacts are reported in this order.
    std::uint64_t physicsId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in the collider's own frame, built with this absolute scale.
    virtual std::unique_ptr<detail::ColliderShape> CreateShape(Vector3 scale) const = 0;
    virtual void WriteShapeKey(ColliderShapeKey& key) const = 0;
    // A collider that cannot join a moving body (a triangle mesh) says so.
    virtual bool canJoinBody() const { return true; }

private:
    friend class PhysicsWorld;
    friend class detail::ColliderHandle;

    std::unique_ptr<detail::ColliderHandle> handle_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace platform
