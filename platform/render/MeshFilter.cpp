/*
 * Fetches the filter's mesh from the shared cache at Awake, or earlier through ApplySource, and
 * leaves a mesh it already has in place.
 */
#include "platform/render/MeshFilter.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshCache.h"

namespace platform {

const std::shared_ptr<Mesh>& MeshFilter::ApplySource() {
    if (!mesh_) mesh_ = MeshCache::Get(mesh);
    return mesh_;
}

void MeshFilter::Awake() { ApplySource(); }

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }

}  // namespace platform
