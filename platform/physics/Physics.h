#pragma once

#include <span>

#include "platform/core/LayerMask.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class PhysicsWorld;

// Queries on the physics world of the current engine. Without an engine they find nothing.
namespace Physics {

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             LayerMask mask = LayerMask::Everything());
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
             LayerMask mask = LayerMask::Everything());
int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask = LayerMask::Everything());
int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
               LayerMask mask = LayerMask::Everything());

Vector3 gravity();
void setGravity(Vector3 g);
void SyncTransforms();

// The current engine's world, nullptr without one.
PhysicsWorld* world();

}  // namespace Physics

}  // namespace platform
