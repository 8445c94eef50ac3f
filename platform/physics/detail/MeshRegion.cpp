/*
 * Answers rays against a triangle mesh from a small cache of leaves copied out of the mesh's
 * quantized tree. Cast quantizes the ray's box and, when the cached region belongs to another mesh
 * or doesn't enclose that box, has Gather refill the cache around the ray; it then runs the kept
 * leaves through box tests and hands the survivors to the callback. Region, margin and back-off
 * carry over from one cast to the next, so one instance serves one caller at a time.
 */
#include "platform/physics/detail/MeshRegion.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/detail/ColliderShape.h"

namespace platform::detail {

namespace {

constexpr float kMinMargin = 0.125f;
constexpr float kMaxMargin = 2.0f;
// Casts refused after a gather fails at the smallest margin. Starting from a margin of 1, gathers
// failing at 1, 0.5, 0.25 and 0.125 set this off; the 33rd cast after that tries again.
constexpr int kBackOffCasts = 32;

static_assert(sizeof(btScalar) == sizeof(float), "kept corners are in the simulation's own precision");

bool Overlaps(const unsigned short* lo, const unsigned short* hi, const unsigned short* nodeLo,
              const unsigned short* nodeHi) {
    return testQuantizedAabbAgainstQuantizedAabb(lo, hi, nodeLo, nodeHi) != 0;
}

}  // namespace

bool MeshRegion::Cast(const ColliderShape& mesh, const btVector3& from, const btVector3& to,
                      btTriangleCallback& callback) {
    if (mesh.shape().getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    auto& shape = static_cast<btBvhTriangleMeshShape&>(mesh.shape());
    btOptimizedBvh* tree = shape.getOptimizedBvh();
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) return false;

    // The query box and ray set up as the tree's own ray walk makes them.
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    Box query;
    tree->quantizeWithClamp(&query[0], lo, 0);
    tree->quantizeWithClamp(&query[3], hi, 1);
    // The serial is compared first because quantized boxes compare only within the tree that made
    // them. A failed gather leaves the serial 0, so during a back-off casts at any mesh end up
    // here.
    if (serial_ != mesh.serial() || !Covers(query)) {
        if (backOff_ > 0) {
            --backOff_;
            return false;
        }
        if (!Gather(mesh, *tree, lo, hi)) return false;
    }
    btVector3 inverse = to - from;
    inverse.safeNormalize();
    // The direction is unit length by now, so this is the ray's length. It isn't shortened after a
    // hit, so the callback may be handed triangles beyond a nearer one.
    const btScalar lambdaMax = inverse.dot(to - from);
    for (int i = 0; i < 3; ++i)
        inverse[i] = inverse[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / inverse[i];
    const unsigned sign[3] = {inverse[0] < btScalar(0), inverse[1] < btScalar(0), inverse[2] < btScalar(0)};

    for (int k = 0; k < count_; ++k) {
        const Leaf& leaf = leaves_[std::size_t(k)];
        // Integer comparison first, to spare most distant leaves the conversion back to floats.
        if (!Overlaps(&query[0], &query[3], &leaf.box[0], &leaf.box[3])) continue;
        const btVector3 bounds[2] = {tree->unQuantize(&leaf.box[0]), tree->unQuantize(&leaf.box[3])};
        btScalar entry = 1;
        if (!btRayAabb2(from, inverse, sign, bounds, entry, btScalar(0), lambdaMax)) continue;
        // A scratch node, used only to unpack part and triangle from the packed id.
        btQuantizedBvhNode node;
        node.m_escapeIndexOrTriangleIndex = leaf.id;
        btVector3 corners[3];
        for (int j = 0; j < 3; ++j)
            corners[j] = btVector3(leaf.corners[std::size_t(3 * j)], leaf.corners[std::size_t(3 * j + 1)],
                                   leaf.corners[std::size_t(3 * j + 2)]);
        callback.processTriangle(corners, node.getPartId(), node.getTriangleIndex());
    }
    return true;
}

bool MeshRegion::Covers(const Box& query) const {
    for (int i = 0; i < 3; ++i)
        if (query[i] < region_[i] || query[i + 3] > region_[i + 3]) return false;
    return true;
}

// A leaf's box lies inside each of its ancestors' boxes, so a leaf the ray walk reaches meets the
// region, and skipping a subtree whose box misses the region skips no such leaf.
bool MeshRegion::Gather(const ColliderShape& mesh, btQuantizedBvh& tree, const btVector3& lo, const btVector3& hi) {
    // Cleared before anything is overwritten and set again only at the end, so a gather that stops
    // halfway never passes for a usable region.
    serial_ = 0;
    const btVector3 reach(margin_, margin_, margin_);
    // Minimum rounds down and maximum up, so quantizing doesn't shrink the region.
    tree.quantizeWithClamp(&region_[0], lo - reach, 0);
    tree.quantizeWithClamp(&region_[3], hi + reach, 1);
    const QuantizedNodeArray& array = tree.getQuantizedNodeArray();
    const btQuantizedBvhNode* nodes = &array[0];
    // A leaf keeps its triangle id where an inner node keeps its escape index, so a tree of one
    // leaf needs its own case.
    const int end = std::min(nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex(), array.size());
    count_ = 0;
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlaps = Overlaps(&region_[0], &region_[3], node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (!node.isLeafNode()) {
            // An inner node's first child directly follows it; the escape index jumps past its
            // whole subtree.
            i += overlaps ? 1 : node.getEscapeIndex();
            continue;
        }
        if (overlaps) {
            if (count_ == kCapacity) {
                // Tested before the halving, so the back-off starts only once the smallest margin
                // has itself failed.
                if (margin_ <= kMinMargin) backOff_ = kBackOffCasts;
                margin_ = std::max(margin_ * 0.5f, kMinMargin);
                return false;
            }
            Leaf& leaf = leaves_[std::size_t(count_++)];
            std::copy_n(node.m_quantizedAabbMin, 3, &leaf.box[0]);
            std::copy_n(node.m_quantizedAabbMax, 3, &leaf.box[3]);
            leaf.id = node.m_escapeIndexOrTriangleIndex;
            btVector3 corners[3];
            mesh.MeshTriangle(node.getTriangleIndex(), corners);
            for (int j = 0; j < 3; ++j)
                for (int a = 0; a < 3; ++a) leaf.corners[std::size_t(3 * j + a)] = corners[j][a];
        }
        ++i;
    }
    // Fewer than 6 leaves of 24 doubles the margin for the next gather; the region just filled
    // keeps its size.
    if (count_ < kCapacity / 4) margin_ = std::min(margin_ * 2.0f, kMaxMargin);
    serial_ = mesh.serial();
    return true;
}

}  // namespace platform::detail
