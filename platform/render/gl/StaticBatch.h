#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GpuMesh.h"

namespace platform {
class MeshRenderer;
}

namespace platform::gl {

// The meshes of static renderers that shade alike, on one layer and one patch of ground, merged in
// world space into one mesh whose vertex colours carry each renderer's colour. Each renderer keeps its
// stretch of the indices, so that hidden ones are left out of the draw.
struct StaticBatch {
    struct Key {
        int layer = 0;
        std::uint8_t surface = 0;
        bool castShadows = true;
        int cellX = 0, cellZ = 0;
        auto tie() const { return std::tie(layer, surface, castShadows, cellX, cellZ); }
        bool operator==(const Key& o) const { return tie() == o.tie(); }
        bool operator<(const Key& o) const { return tie() < o.tie(); }
    };
    struct Member {
        // Read only while it is among the render world's renderers (then it is alive).
        MeshRenderer* renderer = nullptr;
        std::weak_ptr<const Mesh> mesh;
        std::uint32_t meshVersion = 0;
        std::uint64_t transformVersion = 0;
        Color32 color;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        Vector3 boundsMin, boundsMax;
        // The last pass over the renderers that found it shown.
        std::uint64_t seen = 0;
    };
    // A stretch of shown members, drawn by one call.
    struct Run {
        int firstIndex = 0, indexCount = 0;
        Vector3 boundsMin, boundsMax;
    };

    Key key;
    Material material;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("static batch");
    std::unique_ptr<GpuMesh> gpu = std::make_unique<GpuMesh>();
    std::vector<Member> members;
    // The mesh's vertex colours, kept to change one member's stretch.
    std::vector<Color32> colors;
    std::vector<Run> runs;
};

}  // namespace platform::gl
