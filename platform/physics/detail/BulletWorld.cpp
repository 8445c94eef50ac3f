#include "platform/physics/detail/BulletWorld.h"

#include <algorithm>
#include <new>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/ObjectResolver.h"
#include "platform/physics/detail/SimulationHeap.h"
#include "platform/physics/detail/SimulationWorld.h"

namespace platform::detail {

namespace {

// Of a moving box's half size, how far its broad-phase box reaches ahead in the direction it moves.
constexpr btScalar kBoundsPrediction = 2.5f;

// Contacts take their surface from the two colliders that touch (a body's shapes can differ): mean
// friction, larger bounciness.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
    const Collider* ca = ObjectResolver::ColliderOf(a->getCollisionObject(), indexA);
    const Collider* cb = ObjectResolver::ColliderOf(b->getCollisionObject(), indexB);
    if (!ca || !cb) return false;
    point.m_combinedFriction = std::max(0.0f, (ca->material.friction + cb->material.friction) * 0.5f);
    point.m_combinedRestitution = std::clamp(std::max(ca->material.bounciness, cb->material.bounciness), 0.0f, 1.0f);
    return true;
}

SimulationHeap& Heap() {
    // Never destroyed: the library frees its static blocks after ours are gone.
    alignas(SimulationHeap) static unsigned char storage[sizeof(SimulationHeap)];
    static SimulationHeap* heap = new (storage) SimulationHeap;
    return *heap;
}

void* HeapAllocate(std::size_t size) { return Heap().Allocate(size); }

void HeapFree(void* p) { Heap().Free(p); }

// Installed with the first world, so that a running step reuses blocks instead of asking the system
// heap. Blocks the library took before that are recognised and go back to the system heap.
bool InstallSimulationHeap() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&HeapAllocate, &HeapFree);
        return true;
    }();
    return installed;
}

// The usual group and mask test, then the layers' own rule.
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const std::array<std::uint32_t, 32>& ignored) : ignored_(ignored) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const int la = ObjectResolver::StampedLayer(static_cast<const btCollisionObject*>(a->m_clientObject));
        const int lb = ObjectResolver::StampedLayer(static_cast<const btCollisionObject*>(b->m_clientObject));
        return la < 0 || lb < 0 || !((ignored_[std::size_t(la)] >> lb) & 1u);
    }

private:
    const std::array<std::uint32_t, 32>& ignored_;
};

}  // namespace

std::uint64_t BulletWorld::allocationCount() { return Heap().systemAllocations(); }

BulletWorld::BulletWorld()
    : heapInstalled_(InstallSimulationHeap()), config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SimulationWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    gContactAddedCallback = &CombineMaterials;
    layerFilter_ = std::make_unique<LayerFilter>(ignoredLayers_);
    world_->getPairCache()->setOverlapFilterCallback(layerFilter_.get());
    // Moving bounds are stretched ahead of their motion, so that a body travelling with its parts
    // re-enters the broad phase every few steps instead of every step.
    static_cast<btDbvtBroadphase&>(*broadphase_).setVelocityPrediction(kBoundsPrediction);
    // Only moving objects need their bounds refreshed each step; static ones are refreshed when moved.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, 0, 0));
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_numIterations = 12;
}

BulletWorld::~BulletWorld() { world_->getPairCache()->setOverlapFilterCallback(nullptr); }

void BulletWorld::IgnoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const auto set = [&](int x, int y) {
        if (ignore)
            ignoredLayers_[std::size_t(x)] |= 1u << y;
        else
            ignoredLayers_[std::size_t(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

bool BulletWorld::LayersIgnored(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((ignoredLayers_[std::size_t(a)] >> b) & 1u);
}

btCollisionWorld& BulletWorld::collisionWorld() const { return *world_; }

void BulletWorld::Step(float dt) {
    // No sub-stepping and no accumulation: the engine's fixed step is the simulation step.
    world_->stepSimulation(dt, 0, dt);
}

void BulletWorld::AddBody(btRigidBody& body, int group, int mask) {
    ObjectResolver::StampLayer(body);
    world_->addRigidBody(&body, group, mask);
}

void BulletWorld::RemoveBody(btRigidBody& body) { world_->removeRigidBody(&body); }

void BulletWorld::AddObject(btCollisionObject& object, int group, int mask) {
    ObjectResolver::StampLayer(object);
    world_->addCollisionObject(&object, group, mask);
    if (group == groups::kStatic) statics_.Insert(object);
}

void BulletWorld::RemoveObject(btCollisionObject& object) {
    statics_.Remove(object);
    world_->removeCollisionObject(&object);
}

void BulletWorld::AddConstraint(btTypedConstraint& constraint, bool disableCollisionBetweenBodies) {
    world_->addConstraint(&constraint, disableCollisionBetweenBodies);
}

void BulletWorld::RemoveConstraint(btTypedConstraint& constraint) { world_->removeConstraint(&constraint); }

void BulletWorld::UpdateBounds(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->updateSingleAabb(&object);
    statics_.Update(object);
}

}  // namespace platform::detail
