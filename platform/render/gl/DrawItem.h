#pragma once

#include <cstdint>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"

namespace platform {
struct Material;
}

namespace platform::gl {

class GpuMesh;

// One mesh renderer's share of a frame (or one stretch of a merged static batch): what to draw, where,
// how.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    float normalMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // column by column
    Vector4 tint{1, 1, 1, 1};                             // the material's colour, linear
    Vector3 boundsMin, boundsMax;                         // world
    // The indices drawn; a count below 0 draws them all.
    int firstIndex = 0;
    int indexCount = -1;
    int layer = 0;
    // What the shader is told besides the colour, as bits: items that agree here and on the mesh can be
    // drawn together as instances.
    std::uint8_t surface = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool lightProbes = true;
    float distance = 0.0f;  // from the camera, for the drawing order
};

}  // namespace platform::gl
