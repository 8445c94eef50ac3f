#include "platform/physics/detail/StaticRayTree.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace platform::detail {

namespace {

// Hands each crossed leaf to the shape test, skipping what the callback filters out.
class LeafVisitor final : public btDbvt::ICollide {
public:
    LeafVisitor(const btTransform& from, const btTransform& to, btCollisionWorld::RayResultCallback& callback)
        : from_(from), to_(to), callback_(callback) {}

    void Process(const btDbvtNode* leaf) override {
        auto* object = static_cast<btCollisionObject*>(leaf->data);
        if (callback_.m_closestHitFraction == 0.0f) return;
        if (!callback_.needsCollision(object->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(from_, to_, object, object->getCollisionShape(), object->getWorldTransform(),
                                        callback_);
    }

private:
    const btTransform& from_;
    const btTransform& to_;
    btCollisionWorld::RayResultCallback& callback_;
};

}  // namespace

btDbvtVolume StaticRayTree::BoxOf(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}

void StaticRayTree::Insert(const btCollisionObject& object) {
    if (nodes_.count(&object)) return;
    nodes_[&object] = tree_.insert(BoxOf(object), const_cast<btCollisionObject*>(&object));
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

void StaticRayTree::RayTest(const btVector3& from, const btVector3& to,
                            btCollisionWorld::RayResultCallback& callback) const {
    if (!tree_.m_root) return;
    btVector3 dir = to - from;
    const btScalar length = dir.length();
    if (length <= btScalar(0)) return;
    dir /= length;
    btVector3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    unsigned int signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    btTransform fromT, toT;
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    LeafVisitor visitor(fromT, toT, callback);
    const btVector3 zero(0, 0, 0);
    tree_.rayTestInternal(tree_.m_root, from, to, inverse, signs, length, zero, zero, stack_, visitor);
}

}  // namespace platform::detail
