#pragma once

#include <array>
#include <cstdint>

#include "platform/physics/detail/MeshRegion.h"

namespace platform {

// What one caller's run of similar rays (a wheel's, frame after frame) keeps between casts: the mesh
// triangles around its last rays, tried before the mesh's tree. Hits are the same with or without it;
// it only saves the walk. About 2.5 KiB, never growing; safe to keep after its meshes are gone.
class RayCache {
public:
    // The region kept for a mesh, or the one to reuse for it.
    detail::MeshRegion& RegionFor(std::uint64_t meshSerial);

    // Mesh tests answered from the kept triangles and those that walked the tree; how well it works.
    std::uint64_t regionTests() const { return regionTests_; }
    std::uint64_t treeTests() const { return treeTests_; }
    void CountMeshTest(bool fromRegion) { ++(fromRegion ? regionTests_ : treeTests_); }

private:
    // Two meshes: a ray near the seam of two meshes crosses both.
    std::array<detail::MeshRegion, 2> regions_{};
    int next_ = 0;
    std::uint64_t regionTests_ = 0;
    std::uint64_t treeTests_ = 0;
};

}  // namespace platform
