#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/LayerMask.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

class Collider;
class Component;
class Joint;
class Rigidbody;
class WheelCollider;

// The rigid-body world of one engine. Each fixed step it takes the settings and hand-made moves of its
// components, steps the simulation by exactly that step, writes the bodies' poses back and then
// reports the step's contacts and trigger overlaps, in the order the colliders were first activated.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the engine that runs this component's scene; nullptr without one.
    static PhysicsWorld* Of(const Component& component);

    Vector3 gravity() const;
    // Colliders on layers a and b never touch (for triggers: never meet) once this is set; it applies
    // to pairs that come near each other from then on. Layers outside 0..31 are passed over.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void setGravity(Vector3 g);

    // One simulation step of dt seconds; a step that is not a positive finite number is skipped.
    void Step(float dt);

    // Closest hit along the ray within maxDistance on the layers of mask, triggers skipped unless
    // asked for.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 bool hitTriggers = false);
    // Colliders touching a sphere or a box; fills results and returns how many were found (at most
    // results.size()).
    int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask,
                      bool hitTriggers = false);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
                   LayerMask mask, bool hitTriggers = false);
    // Applies transforms moved by hand to the colliders now, instead of at the next step.
    void SyncTransforms();

    int bodyCount() const;
    int colliderCount() const;
    int wheelCount() const;
    std::int64_t stepCount() const;
    // Blocks the simulation library has taken from the system heap in this process (it does not use
    // operator new); flat once a running step reuses its pooled blocks.
    static std::uint64_t simulationAllocationCount();

    // EngineSystem hooks.
    void OnFrameStart(Engine& engine) override;
    void OnFixedStep(Engine& engine, float fixedDeltaTime) override;
    void OnAfterUpdate(Engine& engine) override;

    // Components register while they are active.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    // A body's set of colliders, its mode or its centre of mass changed.
    void MarkStructureDirty();

    struct Impl;

private:
    // Before the first component of a scene joins a world that a scene left empty.
    void StartAfreshIfEmptied();

    std::unique_ptr<Impl> impl_;
    bool inStep_ = false;
};

}  // namespace platform
