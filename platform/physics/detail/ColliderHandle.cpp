/*
 * Turns a collider's settings into a simulation shape and gives that shape its place in the world.
 * BuildShape records the settings and makes the shape; Attach then hands it to the body's compound
 * or wraps it in an object of its own, going by the recorded trigger flag, not the collider's
 * current one. So BuildShape has to run before Attach, and Detach before a rebuild that replaces
 * the shape, since the object holds only a raw pointer to it.
 */
#include "platform/physics/detail/ColliderHandle.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/ObjectResolver.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

ColliderHandle::ColliderHandle(Collider& owner) : owner_(owner) {}

ColliderHandle::~ColliderHandle() = default;

ColliderShapeKey ColliderHandle::CurrentKey() const {
    ColliderShapeKey key;
    owner_.WriteShapeKey(key);
    const Vector3 s = owner_.transform().lossyScale();
    // Slots 9 to 11 belong to the scale and overwrite whatever WriteShapeKey put there. The scale
    // is built into the shape, so a new scale must make a different key.
    key.values[9] = s.x;
    key.values[10] = s.y;
    key.values[11] = s.z;
    return key;
}

bool ColliderHandle::SettingsChanged() const {
    return !built_ || owner_.isTrigger != builtTrigger_ || !(CurrentKey() == builtKey_);
}

void ColliderHandle::BuildShape() {
    const ColliderShapeKey key = CurrentKey();
    builtTrigger_ = owner_.isTrigger;
    if (built_ && key == builtKey_) return;
    builtKey_ = key;
    shape_ = owner_.CreateShape(owner_.transform().lossyScale());
    // Set even when CreateShape gave no shape, so an unchanged key is not tried again.
    built_ = true;
}

void ColliderHandle::Attach(BulletWorld& world, BodyHandle* body) {
    body_ = body;
    attached_ = true;
    if (!shape_) return;
    if (body && !builtTrigger_) {
        body->AddChild(*this);
        return;
    }
    if (body) body->ReserveChild();
    if (!object_) object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(&shape_->shape());
    object_->setUserPointer(this);
    object_->setUserIndex(groups::kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    int group = groups::kStatic;
    int mask = groups::kStaticMask;
    if (builtTrigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = body ? groups::kBodyTrigger : groups::kStaticTrigger;
        mask = body ? groups::kBodyTriggerMask : groups::kStaticTriggerMask;
        // A trigger must keep testing while whatever it touches sleeps.
        object_->forceActivationState(DISABLE_DEACTIVATION);
        if (body) {
            ignored_ = &body->body();
            object_->setIgnoreCollisionCheck(ignored_, true);
        }
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // The object may have served as a trigger before, and a plain setActivationState would not
        // leave DISABLE_DEACTIVATION.
        object_->forceActivationState(ACTIVE_TAG);
    }
    object_->setCollisionFlags(flags);
    // Set before AddObject, because the world works out the broad-phase box from this transform as
    // the object goes in.
    object_->setWorldTransform(WorldShapeTransform());
    world.AddObject(*object_, group, mask);
    objectInWorld_ = true;
}

void ColliderHandle::Detach(BulletWorld& world) {
    if (objectInWorld_) {
        world.RemoveObject(*object_);
        objectInWorld_ = false;
    }
    // Only compared, never followed: the body may be gone.
    if (ignored_) object_->setIgnoreCollisionCheck(ignored_, false);
    ignored_ = nullptr;
    if (body_) body_->RemoveChild(*this);
    childIndex = -1;
    body_ = nullptr;
    attached_ = false;
}

btTransform ColliderHandle::WorldShapeTransform() const {
    const Transform& t = owner_.transform();
    const btTransform frame = ToBt(t.position(), t.rotation());
    // The offset is applied in the collider's own axes: at (10, 0, 0), turned 90 degrees about y,
    // an offset of (1, 0, 0) puts the shape at (10, 0, -1).
    return shape_ ? frame * shape_->offset() : frame;
}

void ColliderHandle::StampLayer() {
    if (object_) ObjectResolver::StampLayer(*object_);
}

void ColliderHandle::PlaceObject(BulletWorld& world, bool updateBounds) {
    if (!objectInWorld_) return;
    object_->setWorldTransform(WorldShapeTransform());
    if (updateBounds) world.UpdateBounds(*object_);
}

Bounds ColliderHandle::WorldBounds() const { return ShapeBounds(shape_.get(), owner_.transform()); }

Bounds ColliderHandle::ShapeBounds(const ColliderShape* shape, const Transform& transform) {
    if (!shape) return Bounds(transform.position(), Vector3::zero());
    btVector3 lo, hi;
    shape->shape().getAabb(ToBt(transform.position(), transform.rotation()) * shape->offset(), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

}  // namespace platform::detail
