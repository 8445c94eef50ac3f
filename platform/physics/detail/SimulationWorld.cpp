/*
 * Runs the constraint pass of a Bullet step. The world copies its joints into a list sorted by
 * island tag and lends that list to the batch. The island manager then reports each island back to
 * the batch, which picks out that island's joints and either solves at once or gathers several
 * islands into one solver call. Island tags must be current before the pass starts and stay
 * unchanged through it, because both the sort and the search read them.
 */
#include "platform/physics/detail/SimulationWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/ConstraintSolver/btConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace platform::detail {

namespace {

// A joint belongs to the island of its first body that has one.
int IslandOf(const btTypedConstraint* c) {
    // A tag below zero marks a body without an island, such as a static one. With tags -1 and 7
    // the joint gets 7; with -1 on both it gets -1, sorts to the front and matches no island.
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const btTypedConstraint* l, const btTypedConstraint* r) const { return IslandOf(l) < IslandOf(r); }
};

}  // namespace

SimulationWorld::SimulationWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

void SimulationWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    // The search in processIsland relies on this order. Joints with equal tags end up adjacent,
    // though not necessarily in the order they were added.
    m_sortedConstraints.quickSort(ByIsland());
    // Indexing an empty array is invalid, so no joints means a null pointer with count 0.
    btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
    batch_.Setup(solverInfo, *m_constraintSolver, *getDispatcher(), getDebugDrawer(), sorted,
                 m_sortedConstraints.size());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &batch_);
    // Islands still below the batch threshold would go unsolved this step without this last call.
    batch_.Flush();
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

void SimulationWorld::IslandBatch::Setup(btContactSolverInfo& info, btConstraintSolver& solver,
                                         btDispatcher& dispatcher, btIDebugDraw* debugDrawer,
                                         btTypedConstraint** sorted, int count) {
    info_ = &info;
    solver_ = &solver;
    dispatcher_ = &dispatcher;
    debugDrawer_ = debugDrawer;
    sorted_ = sorted;
    count_ = count;
    bodies_.resize(0);
    manifolds_.resize(0);
    constraints_.resize(0);
}

void SimulationWorld::IslandBatch::processIsland(btCollisionObject** bodies, int numBodies,
                                                 btPersistentManifold** manifolds, int numManifolds, int islandId) {
    if (islandId < 0) {  // islands not split: everything at once
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, sorted_, count_, *info_, debugDrawer_,
                            dispatcher_);
        return;
    }
    // Finds the first joint whose tag is not below islandId. With tags 2, 5, 5, 9 and island 5, lo
    // ends at 1 and end at 3, giving two joints.
    int lo = 0, hi = count_;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (IslandOf(sorted_[mid]) < islandId)
            lo = mid + 1;
        else
            hi = mid;
    }
    int end = lo;
    while (end < count_ && IslandOf(sorted_[end]) == islandId) ++end;
    btTypedConstraint** first = end > lo ? sorted_ + lo : nullptr;
    const int joints = end - lo;
    if (info_->m_minimumSolverBatchSize <= 1) {
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, first, joints, *info_, debugDrawer_,
                            dispatcher_);
        return;
    }
    for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
    for (int i = 0; i < joints; ++i) constraints_.push_back(first[i]);
    // Bodies don't count towards the threshold: at 128, 100 manifolds and 28 joints keep waiting,
    // and one more joint triggers the solve.
    if (constraints_.size() + manifolds_.size() > info_->m_minimumSolverBatchSize) Flush();
}

void SimulationWorld::IslandBatch::Flush() {
    btCollisionObject** bodies = bodies_.size() ? &bodies_[0] : nullptr;
    btPersistentManifold** manifolds = manifolds_.size() ? &manifolds_[0] : nullptr;
    btTypedConstraint** constraints = constraints_.size() ? &constraints_[0] : nullptr;
    solver_->solveGroup(bodies, bodies_.size(), manifolds, manifolds_.size(), constraints, constraints_.size(), *info_,
                        debugDrawer_, dispatcher_);
    // Resizing to zero keeps the capacity, so later batches reuse the memory.
    bodies_.resize(0);
    manifolds_.resize(0);
    constraints_.resize(0);
}

}  // namespace platform::detail
