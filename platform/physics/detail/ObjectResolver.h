#pragma once

#include "platform/core/Vector3.h"

class btCollisionObject;

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::detail {

// Maps a simulation object (and, for a body, the index of one of its shapes) back to our components.
namespace ObjectResolver {

Collider* ColliderOf(const btCollisionObject* object, int childIndex);
Rigidbody* BodyOf(const btCollisionObject* object);
bool IsTrigger(const btCollisionObject* object);
// A body that is simulated (not kinematic, not static).
bool IsDynamic(const btCollisionObject* object);
// The layer of the object's collider (for a body, of the body's own object); -1 for anything else.
int LayerOf(const btCollisionObject* object);
// The layer as last copied onto the object itself, where the broad phase reads it without following
// pointers into the scene; -1 before the first copy.
void StampLayer(btCollisionObject& object);
int StampedLayer(const btCollisionObject* object);
// Linear velocity of the object's body as the step found it (zero for static objects).
Vector3 PreStepVelocity(const btCollisionObject* object);

}  // namespace ObjectResolver

}  // namespace platform::detail
