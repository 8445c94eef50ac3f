#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/GroundMesh.h"

namespace bench {

// A Bullet world of its own with the benchmark ground as a static triangle mesh (the same arrays our
// mesh collider gets), for the fleets that use the library directly. Gravity is the usual 9.81 down;
// the solver runs the same 12 iterations as our physics world.
class BulletScene {
public:
    // Every body added is a box of these half extents.
    BulletScene(const GroundMesh& ground, const btVector3& bodyHalfExtents);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    // A moving box of mass kilograms, centred at position, turned yawDeg about up; it never sleeps.
    btRigidBody& AddBody(float mass, const btVector3& position, float yawDeg);
    // Exactly one step of dt seconds, as our physics world steps.
    void Step(float dt) { world_->stepSimulation(dt, 0, dt); }

private:
    std::vector<btVector3> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btBoxShape boxShape_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace bench
