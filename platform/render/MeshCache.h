#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace platform {

struct MeshSource;

// The meshes that sources name, made once and shared for as long as anything holds them: one Mesh per
// model mesh, one per generated shape and measures. Editing a shared mesh changes it for every holder.
namespace MeshCache {

// nullptr for a source that names nothing.
std::shared_ptr<Mesh> Get(const MeshSource& source);

}  // namespace MeshCache

}  // namespace platform
