#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <LinearMath/btVector3.h>

#include "platform/physics/detail/StaticRayTree.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTypedConstraint;
struct btOverlapFilterCallback;

namespace platform::detail {

// The simulation itself: broad phase, narrow phase, solver and world, set up once per PhysicsWorld.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() const { return *world_; }
    btCollisionDispatcher& dispatcher() const { return *dispatcher_; }
    btCollisionWorld& collisionWorld() const;
    // The static colliders' boxes, for rays that cannot hit a body.
    const StaticRayTree& statics() const { return statics_; }

    // Exactly one step of dt seconds.
    void Step(float dt);

    void AddBody(btRigidBody& body, int group, int mask);
    void RemoveBody(btRigidBody& body);
    void AddObject(btCollisionObject& object, int group, int mask);
    void RemoveObject(btCollisionObject& object);
    void AddConstraint(btTypedConstraint& constraint, bool disableCollisionBetweenBodies);
    void RemoveConstraint(btTypedConstraint& constraint);
    // Blocks the simulation library took from the system heap so far (it allocates outside operator
    // new); flat once its pooled blocks cover a running step.
    static std::uint64_t allocationCount();

    // After an object moved or changed shape outside a step.
    void UpdateBounds(btCollisionObject& object);

    // Pairs of layers that never touch: bit b of ignored[a] set. Applies to pairs that begin to overlap
    // from now on.
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;

private:
    bool heapInstalled_;  // first, so that the blocks of everything below are pooled
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    StaticRayTree statics_;
    std::array<std::uint32_t, 32> ignoredLayers_{};
    std::unique_ptr<btOverlapFilterCallback> layerFilter_;
};

}  // namespace platform::detail
