/*
 * Finds the component behind a simulation object by reading its user index as a tag for what the
 * user pointer holds: a BodyHandle or a ColliderHandle. The casts are unchecked, so tag and
 * pointer must be set together. A null object or another tag gives an empty answer: null, false,
 * -1 or zero velocity.
 */
#include "platform/physics/detail/ObjectResolver.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/ColliderHandle.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

// childIndex matters only for a body; an object that is a single collider ignores it.
Collider* ObjectResolver::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == groups::kBodyObject)
        return static_cast<const BodyHandle*>(object->getUserPointer())->ColliderAt(childIndex);
    if (object->getUserIndex() == groups::kColliderObject)
        return &static_cast<const ColliderHandle*>(object->getUserPointer())->owner();
    return nullptr;
}

// A collider object may still belong to a body through its handle; null means it has none.
Rigidbody* ObjectResolver::BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == groups::kBodyObject)
        return &static_cast<const BodyHandle*>(object->getUserPointer())->owner();
    if (object->getUserIndex() == groups::kColliderObject) {
        const BodyHandle* body = static_cast<const ColliderHandle*>(object->getUserPointer())->body();
        return body ? &body->owner() : nullptr;
    }
    return nullptr;
}

// Reads the flag of the whole object, not the isTrigger of a single collider.
bool ObjectResolver::IsTrigger(const btCollisionObject* object) {
    return object && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Asks the component's isKinematic at the time of the call, not the simulation's own flags.
bool ObjectResolver::IsDynamic(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != groups::kBodyObject) return false;
    return !static_cast<const BodyHandle*>(object->getUserPointer())->owner().isKinematic;
}

// A body answers with its own object's layer, even if its child colliders are on other layers.
int ObjectResolver::LayerOf(const btCollisionObject* object) {
    if (!object) return -1;
    if (object->getUserIndex() == groups::kBodyObject)
        return static_cast<const BodyHandle*>(object->getUserPointer())->owner().gameObject().layer();
    if (object->getUserIndex() == groups::kColliderObject)
        return static_cast<const ColliderHandle*>(object->getUserPointer())->owner().gameObject().layer();
    return -1;
}

// The copy doesn't follow later changes: after a layer change, StampedLayer returns the old value
// until the object is stamped again.
void ObjectResolver::StampLayer(btCollisionObject& object) { object.setUserIndex2(LayerOf(&object)); }

int ObjectResolver::StampedLayer(const btCollisionObject* object) { return object ? object->getUserIndex2() : -1; }

// Both kinds of object lead to a body handle here; a collider without a body leaves it null and
// reads as at rest.
Vector3 ObjectResolver::PreStepVelocity(const btCollisionObject* object) {
    if (!object) return {};
    const BodyHandle* body = nullptr;
    if (object->getUserIndex() == groups::kBodyObject) body = static_cast<const BodyHandle*>(object->getUserPointer());
    if (object->getUserIndex() == groups::kColliderObject)
        body = static_cast<const ColliderHandle*>(object->getUserPointer())->body();
    return body ? body->preStepVelocity : Vector3{};
}

}  // namespace platform::detail
