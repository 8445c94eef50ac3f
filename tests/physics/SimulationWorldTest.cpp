// The dynamics world's own constraint pass must solve exactly what the stock pass solves: same
// islands, same batches, same order, so every body ends where it would have to the bit.
#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/detail/SimulationWorld.h"

namespace physics_test {
namespace {

// A ground, free boxes each on its own, and jointed chains of several lengths, some pinned to the
// world: many islands with and without joints, large and small.
struct Rig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape groundShape{btVector3(60, 1, 60)};
    btBoxShape boxShape{btVector3(0.3f, 0.3f, 0.3f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    Rig(bool ownPass, int batchSize) {
        if (ownPass)
            world = std::make_unique<platform::detail::SimulationWorld>(&dispatcher, &broadphase, &solver, &config);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->getSolverInfo().m_minimumSolverBatchSize = batchSize;
        Add(0, btVector3(0, -1, 0), &groundShape);
        for (int i = 0; i < 12; ++i) Add(1, btVector3(-20.0f + 3.0f * float(i), 2.0f + 0.1f * float(i), 10), &boxShape);
        for (int chain = 0; chain < 8; ++chain) {
            btRigidBody* previous = nullptr;
            const int links = 2 + chain % 4;
            for (int k = 0; k < links; ++k) {
                btRigidBody* link = Add(1, btVector3(-15.0f + 4.0f * float(chain) + 0.7f * float(k), 4, -5), &boxShape);
                if (previous)
                    Join(
                        new btPoint2PointConstraint(*previous, *link, btVector3(0.35f, 0, 0), btVector3(-0.35f, 0, 0)));
                else if (chain % 2 == 0)
                    Join(new btPoint2PointConstraint(*link, btVector3(-0.35f, 0, 0)));
                previous = link;
            }
        }
    }
    ~Rig() {
        for (auto& j : joints) world->removeConstraint(j.get());
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }

    btRigidBody* Add(float mass, btVector3 at, btCollisionShape* shape) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto& state = states.emplace_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion(0.1f, 0.2f, 0, 1), at)));
        auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(mass, state.get(), shape, inertia));
        world->addRigidBody(body.get());
        return body.get();
    }
    void Join(btTypedConstraint* joint) {
        joints.emplace_back(joint);
        world->addConstraint(joint, true);
    }
};

TEST(SimulationWorldTest, SolvesLikeTheStockWorldToTheBit) {
    for (int batchSize : {1, 128}) {
        SCOPED_TRACE(batchSize);
        Rig stock(false, batchSize), own(true, batchSize);
        for (int step = 0; step < 240; ++step) {
            stock.world->stepSimulation(1.0f / 60, 0, 1.0f / 60);
            own.world->stepSimulation(1.0f / 60, 0, 1.0f / 60);
        }
        ASSERT_EQ(stock.bodies.size(), own.bodies.size());
        for (std::size_t i = 0; i < stock.bodies.size(); ++i) {
            const btTransform& a = stock.bodies[i]->getWorldTransform();
            const btTransform& b = own.bodies[i]->getWorldTransform();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof(btTransform)), 0) << "body " << i;
        }
        // The rig did something: a free box landed, a pinned chain hangs.
        EXPECT_LT(stock.bodies[1]->getWorldTransform().getOrigin().y(), 0.5f);
        EXPECT_GT(stock.bodies[13]->getWorldTransform().getOrigin().y(), 2.0f);
    }
}

}  // namespace
}  // namespace physics_test
