/*
 * Forwards each call to the PhysicsWorld of the current engine, looked up anew on every call, so
 * no pointer is kept that a change of engine could leave stale. Without a world, queries give
 * false or 0 and SyncTransforms does nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace platform {

PhysicsWorld* Physics::world() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    PhysicsWorld* w = world();
    return w && w->Raycast(origin, direction, hit, maxDistance, mask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask) {
    PhysicsWorld* w = world();
    return w ? w->OverlapSphere(center, radius, results, mask) : 0;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
                        LayerMask mask) {
    PhysicsWorld* w = world();
    return w ? w->OverlapBox(center, halfExtents, orientation, results, mask) : 0;
}

// The fallback equals the initial gravity of a new world, so creating the world does not change
// the reading.
Vector3 Physics::gravity() {
    PhysicsWorld* w = world();
    return w ? w->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

// Creates the world if the engine lacks one, so an early setting is kept; without an engine it is
// dropped.
void Physics::setGravity(Vector3 g) {
    if (Engine* engine = Engine::Current()) engine->GetOrAddSystem<PhysicsWorld>().setGravity(g);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace platform
