/*
 * Keeps one GpuMesh per mesh address, checks that the address still means the same mesh, and adds
 * up the bytes each Sync sends.
 */
#include "platform/render/gl/GpuMeshCache.h"

#include "platform/render/Mesh.h"

namespace platform::gl {

namespace {
// Compares ownership, not pointers, so it works for an expired weak_ptr and tells a new mesh at a
// reused address apart.
bool SameOwner(const std::weak_ptr<Mesh>& a, const std::shared_ptr<Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& entry = entries_[mesh.get()];
    if (!entry.gpu || !SameOwner(entry.mesh, mesh)) {
        entry.mesh = mesh;
        entry.gpu = std::make_unique<GpuMesh>();
    }
    const std::uint64_t before = entry.gpu->bytesSent();
    entry.gpu->Sync(*mesh);
    bytesSent_ += entry.gpu->bytesSent() - before;
    return *entry.gpu;
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.mesh.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace platform::gl
