#include "platform/physics/detail/StaticRayTree.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace platform::detail {

namespace {

constexpr btScalar kBoxMargin = btScalar(0.02);

// Hands each crossed leaf on as the broad phase hands over its proxies.
class LeafVisitor final : public btDbvt::ICollide {
public:
    explicit LeafVisitor(btBroadphaseRayCallback& callback) : callback_(callback) {}

    void Process(const btDbvtNode* leaf) override {
        const auto* object = static_cast<const btCollisionObject*>(leaf->data);
        if (const btBroadphaseProxy* proxy = object->getBroadphaseHandle()) callback_.process(proxy);
    }

private:
    btBroadphaseRayCallback& callback_;
};

}  // namespace

btDbvtVolume StaticRayTree::BoxOf(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // A little wider than the shape, as the world's broad phase keeps it: a ray along a face's plane
    // (a tangent, a graze) must still reach the shape test.
    const btVector3 margin(kBoxMargin, kBoxMargin, kBoxMargin);
    return btDbvtVolume::FromMM(lo - margin, hi + margin);
}

void StaticRayTree::Insert(const btCollisionObject& object) {
    if (nodes_.count(&object)) return;
    nodes_[&object] = tree_.insert(BoxOf(object), const_cast<btCollisionObject*>(&object));
    // Inserted one by one (a floor of tiles in rows) the tree grows lopsided; a pass per insert keeps
    // it as shallow as the world's own trees.
    tree_.optimizeIncremental(1);
}

void StaticRayTree::Update(const btCollisionObject& object) {
    const auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    btDbvtVolume box = BoxOf(object);
    tree_.update(it->second, box);
}

void StaticRayTree::Remove(const btCollisionObject& object) {
    const auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    tree_.remove(it->second);
    nodes_.erase(it);
}

void StaticRayTree::RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback) const {
    if (!tree_.m_root || callback.m_lambda_max <= btScalar(0)) return;
    LeafVisitor visitor(callback);
    const btVector3 zero(0, 0, 0);
    tree_.rayTestInternal(tree_.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                          callback.m_lambda_max, zero, zero, stack_, visitor);
}

}  // namespace platform::detail
