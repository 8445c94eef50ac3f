#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl/GpuMesh.h"

namespace platform {
class Mesh;
}

namespace platform::gl {

// The graphics-memory copies of the meshes drawn so far, by mesh. An entry notices when its mesh is
// gone (another may be made at the same address) and is swept away with its buffers.
class GpuMeshCache {
public:
    // The up-to-date copy of the mesh, made on first use.
    GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Sweep();
    std::size_t size() const { return entries_.size(); }
    // Mesh data sent since the cache was made.
    std::uint64_t bytesSent() const { return bytesSent_; }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace platform::gl
