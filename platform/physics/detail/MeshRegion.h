#pragma once

#include <array>
#include <cstdint>

class btQuantizedBvh;
class btTriangleCallback;
class btVector3;
struct btQuantizedBvhNode;

namespace platform::detail {

class ColliderShape;

// The few triangles of one mesh around where a caller's last ray went, taken from the mesh's own tree:
// the next ray nearby tests them instead of walking the tree. They are every leaf whose box meets a
// region around the ray, in the tree's order, so a ray inside the region meets exactly the triangles
// the tree walk would hand over, in the same order, and finds the same hit, ties included.
class MeshRegion {
public:
    // Hands callback every triangle the tree walk from `from` to `to` (mesh space) would, in its order;
    // false, having handed nothing, when the triangles near the ray are too many to keep.
    bool Cast(const ColliderShape& mesh, const btVector3& from, const btVector3& to, btTriangleCallback& callback);

    // The mesh it holds triangles of, 0 for none; a serial is never reused, so a rebuilt or deleted
    // mesh can never be taken for this one.
    std::uint64_t meshSerial() const { return serial_; }

    static constexpr int kCapacity = 24;

private:
    using Box = std::array<unsigned short, 6>;  // quantized min x y z, max x y z
    // A leaf of the tree with its triangle's corners as the mesh hands them to a ray, so a cast reads
    // one run of memory instead of the tree's nodes and the mesh's arrays.
    struct Leaf {
        Box box;
        int id;  // the leaf's part and triangle, packed as the tree packs them
        std::array<float, 9> corners;
    };

    bool Covers(const Box& query) const;
    bool Gather(const ColliderShape& mesh, btQuantizedBvh& tree, const btVector3& lo, const btVector3& hi);

    std::uint64_t serial_ = 0;
    Box region_{};
    int count_ = 0;
    std::array<Leaf, kCapacity> leaves_{};  // in the tree's order
    // How far around the ray a region reaches; shrinks where triangles are dense, grows where sparse.
    float margin_ = 1.0f;
    // Casts left before another try where even the smallest region held too many triangles.
    int backOff_ = 0;
};

}  // namespace platform::detail
