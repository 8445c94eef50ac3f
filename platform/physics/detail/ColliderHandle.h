#pragma once

#include <cstdint>
#include <memory>

#include <LinearMath/btTransform.h>

#include "platform/core/Bounds.h"
#include "platform/physics/ColliderShapeKey.h"

class btCollisionObject;

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace platform::detail {

class BodyHandle;
class BulletWorld;
class ColliderShape;

// The simulated side of a Collider: its shape and where it lives, either as one shape of a body's
// compound or as a simulation object of its own (a static collider, or any trigger, which follows its
// transform).
class ColliderHandle {
public:
    explicit ColliderHandle(Collider& owner);
    ~ColliderHandle();
    ColliderHandle(const ColliderHandle&) = delete;
    ColliderHandle& operator=(const ColliderHandle&) = delete;

    Collider& owner() const { return owner_; }
    BodyHandle* body() const { return body_; }
    ColliderShape* shape() const { return shape_.get(); }
    // The collider's own simulation object while it is in the world, nullptr otherwise.
    btCollisionObject* object() const { return objectInWorld_ ? object_.get() : nullptr; }
    bool attached() const { return attached_; }
    bool isTrigger() const { return builtTrigger_; }

    // The collider's settings (shape, scale, trigger flag) differ from what was built.
    bool SettingsChanged() const;
    // Builds the shape anew only when its shape or scale changed; a new trigger flag alone keeps it.
    void BuildShape();

    // A solid collider with a body joins its compound; anything else gets its own object.
    void Attach(BulletWorld& world, BodyHandle* body);
    void Detach(BulletWorld& world);
    // Copies the object's layer onto its own simulation object, after the layer changed.
    void StampLayer();
    // Moves an own object to the collider's transform, its broad-phase bounds too unless the caller
    // knows the simulation refreshes them before they are read.
    void PlaceObject(BulletWorld& world, bool updateBounds = true);
    Bounds WorldBounds() const;
    // World box of a shape placed at a transform; a point box at its position without a shape.
    static Bounds ShapeBounds(const ColliderShape* shape, const Transform& transform);

    int childIndex = -1;
    btTransform bodyLocal = btTransform::getIdentity();
    std::uint64_t syncedVersion = 0;
    const Transform* syncedParent = nullptr;

private:
    ColliderShapeKey CurrentKey() const;
    btTransform WorldShapeTransform() const;

    Collider& owner_;
    std::unique_ptr<ColliderShape> shape_;
    // Kept while detached, so that switching between trigger and solid makes nothing new.
    std::unique_ptr<btCollisionObject> object_;
    bool objectInWorld_ = false;
    const btCollisionObject* ignored_ = nullptr;  // the body a trigger of it does not test against
    ColliderShapeKey builtKey_{};
    bool builtTrigger_ = false;
    bool built_ = false;
    bool attached_ = false;
    BodyHandle* body_ = nullptr;
};

}  // namespace platform::detail
