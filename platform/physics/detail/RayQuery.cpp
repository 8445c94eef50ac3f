#include "platform/physics/detail/RayQuery.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderHandle.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/ObjectResolver.h"
#include "platform/physics/detail/StaticRayTree.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

namespace {

// The closest hit so far. Boxes, spheres and capsules are tested here exactly; triangle meshes go
// through the simulation's own triangle test, which reports back as a result callback.
class ClosestHit final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestHit(const RayQuery& query)
        : query_(query), from_(btQuaternion::getIdentity(), ToBt(query.origin)),
          to_(btQuaternion::getIdentity(), ToBt(query.origin + query.direction * query.maxDistance)),
          best_(query.maxDistance) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool done() const { return m_closestHitFraction == btScalar(0); }

    // One broad-phase candidate: filters, then every shape of it.
    void Test(const btCollisionObject& object) {
        if (!Wanted(object)) return;
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& placement = object.getWorldTransform();
        if (!shape.isCompound()) {
            TestShape(object, shape, placement, -1);
            return;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes() && !done(); ++i)
            TestShape(object, *compound.getChildShape(i), placement * compound.getChildTransform(i), i);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy && proxy->m_clientObject && Wanted(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // A triangle of a mesh.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        const int triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ObjectResolver::ColliderOf(object, 0);
        if (!Accepts(collider)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Keep(double(result.m_hitFraction) * query_.maxDistance, FromBt(normal), collider, triangle);
        return result.m_hitFraction;
    }

    bool Report(RaycastHit& hit) const {
        if (!collider_) return false;
        hit.distance = float(best_);
        hit.point = query_.origin + query_.direction * hit.distance;
        hit.normal = Vector3::Normalize(normal_);
        // The face toward the ray's origin (a triangle is hit from either side).
        if (Vector3::Dot(hit.normal, query_.direction) > 0.0f) hit.normal = -hit.normal;
        hit.collider = collider_;
        hit.triangleIndex = triangle_;
        return true;
    }

private:
    bool Wanted(const btCollisionObject& object) const {
        if (&object == query_.ignore || !object.getBroadphaseHandle()) return false;
        if (!query_.hitTriggers && ObjectResolver::IsTrigger(&object)) return false;
        // An object of its own is one collider: its layer decides at once.
        if (object.getUserIndex() == groups::kColliderObject && !Accepts(ObjectResolver::ColliderOf(&object, 0)))
            return false;
        // A body none of whose colliders is on the mask's layers (a bike's own rays) needs no shape test.
        if (object.getUserIndex() == groups::kBodyObject && !AnyOnMask(object)) return false;
        return (object.getBroadphaseHandle()->m_collisionFilterMask & m_collisionFilterGroup) != 0;
    }

    bool Accepts(const Collider* c) const {
        return c && query_.mask.Contains(c->gameObject().layer()) && (query_.hitTriggers || !c->isTrigger);
    }

    bool AnyOnMask(const btCollisionObject& object) const {
        for (const ColliderHandle* child : static_cast<const BodyHandle*>(object.getUserPointer())->children())
            if (query_.mask.Contains(child->owner().gameObject().layer())) return true;
        return false;
    }

    void TestShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& placement,
                   int child) {
        const auto* own = static_cast<const ColliderShape*>(shape.getUserPointer());
        if (!own || !own->exactRays()) {
            btCollisionWorld::rayTestSingle(from_, to_, const_cast<btCollisionObject*>(&object), &shape, placement,
                                            *this);
            return;
        }
        // A body's lone shape is its first collider; a compound child is the collider at that index.
        Collider* collider = ObjectResolver::ColliderOf(&object, child);
        if (!Accepts(collider)) return;
        double distance = 0.0;
        Vector3 normal;
        if (own->Raycast(placement, query_.origin, query_.direction, best_, distance, normal) &&
            (distance < best_ || !collider_))
            Keep(distance, normal, collider, -1);
    }

    void Keep(double distance, Vector3 normal, Collider* collider, int triangle) {
        best_ = distance;
        normal_ = normal;
        collider_ = collider;
        triangle_ = triangle;
        // The mesh test takes only what is closer than this.
        m_closestHitFraction = btScalar(query_.maxDistance > 0.0f ? distance / query_.maxDistance : 0.0);
    }

    const RayQuery& query_;
    const btTransform from_;
    const btTransform to_;
    double best_;
    Vector3 normal_{};
    Collider* collider_ = nullptr;
    int triangle_ = -1;
};

// Hands each object whose box the ray crosses to the narrow test.
class Candidates final : public btBroadphaseRayCallback {
public:
    Candidates(const RayQuery& query, ClosestHit& closest) : closest_(closest) {
        for (int i = 0; i < 3; ++i) {
            const float d = query.direction[i];
            m_rayDirectionInverse[i] = d == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d;
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = query.maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (closest_.done()) return false;
        closest_.Test(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    ClosestHit& closest_;
};

}  // namespace

bool RayQuery::Cast(const btCollisionWorld& world, RaycastHit& hit) const {
    ClosestHit closest(*this);
    Candidates candidates(*this, closest);
    // The world's own ray test does the same from a const world: the broad phase's trees are only read.
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(ToBt(origin), ToBt(origin + direction * maxDistance),
                                                                  candidates);
    return closest.Report(hit);
}

bool RayQuery::CastStatic(const StaticRayTree& statics, RaycastHit& hit) const {
    ClosestHit closest(*this);
    Candidates candidates(*this, closest);
    statics.RayTest(ToBt(origin), ToBt(origin + direction * maxDistance), candidates);
    return closest.Report(hit);
}

}  // namespace platform::detail
