#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace platform::detail {

// The dynamics world with a constraint pass that finds each island's joints by a binary search
// through the joints sorted by island, where the stock pass walks the whole list for every island: with
// hundreds of islands (every bike is one) and a few ragdolls' joints that walk cost more than solving.
// Islands are batched and solved exactly as before, so the results are the same to the bit.
class SimulationWorld final : public btDiscreteDynamicsWorld {
public:
    SimulationWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration);

    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    // Gathers islands until a batch is large enough, then hands the batch to the solver.
    class IslandBatch final : public btSimulationIslandManager::IslandCallback {
    public:
        void Setup(btContactSolverInfo& info, btConstraintSolver& solver, btDispatcher& dispatcher,
                   btIDebugDraw* debugDrawer, btTypedConstraint** sorted, int count);
        void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                           int numManifolds, int islandId) override;
        void Flush();

    private:
        btContactSolverInfo* info_ = nullptr;
        btConstraintSolver* solver_ = nullptr;
        btDispatcher* dispatcher_ = nullptr;
        btIDebugDraw* debugDrawer_ = nullptr;
        btTypedConstraint** sorted_ = nullptr;
        int count_ = 0;
        btAlignedObjectArray<btCollisionObject*> bodies_;
        btAlignedObjectArray<btPersistentManifold*> manifolds_;
        btAlignedObjectArray<btTypedConstraint*> constraints_;
    };

    IslandBatch batch_;
};

}  // namespace platform::detail
