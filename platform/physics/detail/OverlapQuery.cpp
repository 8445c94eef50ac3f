/*
 * Finds colliders by placing a temporary object in the world's contact test and gathering what it
 * touches into the caller's span. Sphere and Box check the input and build the shape, Run performs
 * the test, and the callback filters the results. The return value is the number of entries
 * written; those beyond it are left as they were.
 */
#include "platform/physics/detail/OverlapQuery.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/ObjectResolver.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

namespace {

// Filters in two stages: needsCollision drops whole objects before any shape is tested, and
// addSingleResult then checks the layer and trigger state of the collider that was hit.
class Collect final : public btCollisionWorld::ContactResultCallback {
public:
    Collect(const OverlapQuery& query, std::span<Collider*> results) : query_(query), results_(results) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Only tagged objects pass, because ObjectResolver needs the tag to find a collider.
        if (!object ||
            (object->getUserIndex() != groups::kBodyObject && object->getUserIndex() != groups::kColliderObject))
            return false;
        if (!query_.hitTriggers && ObjectResolver::IsTrigger(object)) return false;
        return true;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points a little apart; a distance of zero still counts as touching.
        if (point.getDistance() > 0) return 0;
        // One side is the query's own object (user index 0), the other a collider.
        const bool aIsQuery = a->getCollisionObject()->getUserIndex() == 0;
        const btCollisionObject* other = aIsQuery ? b->getCollisionObject() : a->getCollisionObject();
        const int index = aIsQuery ? indexB : indexA;
        // A negative index names no child shape, so the first is meant.
        Collider* c = ObjectResolver::ColliderOf(other, index < 0 ? 0 : index);
        if (!c || !query_.mask.Contains(c->gameObject().layer()) || (!query_.hitTriggers && c->isTrigger)) return 0;
        const auto end = results_.begin() + count_;
        // One collider can yield several points, so the entries written so far are searched first.
        // When the span is full the rest are dropped: 5 colliders touched with room for 2 give 2.
        if (std::find(results_.begin(), end, c) != end || count_ >= int(results_.size())) return 0;
        results_[std::size_t(count_++)] = c;
        return 0;
    }

    int count_ = 0;

private:
    const OverlapQuery& query_;
    std::span<Collider*> results_;
};

int Run(btCollisionWorld& world, btCollisionShape& shape, const btTransform& place, const OverlapQuery& query,
        std::span<Collider*> results) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(place);
    // Differs from both collider tags, 1 and 2, and is how addSingleResult tells the probe's side
    // of a contact from the other.
    probe.setUserIndex(0);
    Collect callback(query, results);
    world.contactTest(&probe, callback);
    return callback.count_;
}

}  // namespace

int OverlapQuery::Sphere(btCollisionWorld& world, Vector3 center, float radius, std::span<Collider*> results) const {
    if (!center.isFinite() || !std::isfinite(radius) || radius < 0.0f || results.empty()) return 0;
    // A radius of zero is accepted and acts almost as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    return Run(world, shape, btTransform(btQuaternion::getIdentity(), ToBt(center)), *this, results);
}

int OverlapQuery::Box(btCollisionWorld& world, Vector3 center, Vector3 halfExtents, Quaternion orientation,
                      std::span<Collider*> results) const {
    if (!center.isFinite() || !halfExtents.isFinite() || !orientation.isFinite() || results.empty()) return 0;
    // Negative extents count by their size, and a flat box keeps a minimal thickness.
    const btVector3 h(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                      std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape shape(h);
    // The margin may not exceed half the thinnest half extent: 1 by 1 by 0.004 gets 0.002, while a
    // unit cube keeps 0.01.
    shape.setMargin(std::min(btScalar(0.01), std::min(h.x(), std::min(h.y(), h.z())) * btScalar(0.5)));
    return Run(world, shape, ToBt(center, Quaternion::Normalize(orientation)), *this, results);
}

}  // namespace platform::detail
