#include "platform/physics/detail/RayQuery.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderHandle.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/ObjectResolver.h"
#include "platform/physics/detail/StaticRayTree.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

namespace {

class ClosestFiltered final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestFiltered(const RayQuery& query) : query_(query) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
        // The default convex cast is only good to millimetres; suspension springs feel that as noise.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object || object == query_.ignore) return false;
        if (!query_.hitTriggers && ObjectResolver::IsTrigger(object)) return false;
        // An object of its own is one collider: its layer decides at once.
        if (object->getUserIndex() == groups::kColliderObject) {
            const Collider* c = ObjectResolver::ColliderOf(object, 0);
            if (!c || !query_.mask.Contains(c->gameObject().layer())) return false;
        }
        // A body none of whose colliders is on the mask's layers (a bike's own rays) needs no shape test.
        if (object->getUserIndex() == groups::kBodyObject && !AnyOnMask(*object)) return false;
        return (proxy->m_collisionFilterMask & m_collisionFilterGroup) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        const bool ownObject = object->getUserIndex() == groups::kColliderObject;
        // Shapes of a body report the child they belong to; meshes the triangle.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ObjectResolver::ColliderOf(object, ownObject ? 0 : index);
        if (!collider || !query_.mask.Contains(collider->gameObject().layer()) ||
            (!query_.hitTriggers && collider->isTrigger))
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = object;
        collider_ = collider;
        triangle_ = ownObject ? index : -1;
        normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* collider_ = nullptr;
    int triangle_ = -1;
    btVector3 normal_{0, 0, 0};

private:
    bool AnyOnMask(const btCollisionObject& object) const {
        for (const ColliderHandle* child : static_cast<const BodyHandle*>(object.getUserPointer())->children())
            if (query_.mask.Contains(child->owner().gameObject().layer())) return true;
        return false;
    }

    const RayQuery& query_;
};

}  // namespace

namespace {

bool Report(const RayQuery& query, const ClosestFiltered& callback, RaycastHit& hit) {
    if (!callback.hasHit() || !callback.collider_) return false;
    const float fraction = float(callback.m_closestHitFraction);
    hit.distance = fraction * query.maxDistance;
    hit.point = query.origin + query.direction * hit.distance;
    hit.normal = Vector3::Normalize(FromBt(callback.normal_));
    // The face toward the ray's origin.
    if (Vector3::Dot(hit.normal, query.direction) > 0.0f) hit.normal = -hit.normal;
    hit.collider = callback.collider_;
    hit.triangleIndex = callback.triangle_;
    return true;
}

}  // namespace

bool RayQuery::Cast(const btCollisionWorld& world, RaycastHit& hit) const {
    ClosestFiltered callback(*this);
    world.rayTest(ToBt(origin), ToBt(origin + direction * maxDistance), callback);
    return Report(*this, callback, hit);
}

bool RayQuery::CastStatic(const StaticRayTree& statics, RaycastHit& hit) const {
    ClosestFiltered callback(*this);
    statics.RayTest(ToBt(origin), ToBt(origin + direction * maxDistance), callback);
    return Report(*this, callback, hit);
}

}  // namespace platform::detail
