#pragma once

#include <unordered_map>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace platform::detail {

// The boxes of the static colliders alone, for rays that cannot hit any body (a bike's wheel rays on a
// mask without the bikes' layer): they skip the tree of thousands of moving bodies.
class StaticRayTree {
public:
    StaticRayTree() = default;
    StaticRayTree(const StaticRayTree&) = delete;
    StaticRayTree& operator=(const StaticRayTree&) = delete;

    void Insert(const btCollisionObject& object);
    // After the object moved or changed shape; ignores objects not in the tree.
    void Update(const btCollisionObject& object);
    void Remove(const btCollisionObject& object);

    // Hands every static object whose box the segment crosses to callback, as the world's broad phase
    // would; the callback's inverse direction, signs and length describe the same segment.
    void RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback) const;

private:
    static btDbvtVolume BoxOf(const btCollisionObject& object);

    btDbvt tree_;
    std::unordered_map<const btCollisionObject*, btDbvtNode*> nodes_;
    mutable btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace platform::detail
