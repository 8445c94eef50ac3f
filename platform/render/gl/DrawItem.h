#pragma once

#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector3.h"

namespace platform {
struct Material;
}

namespace platform::gl {

class GpuMesh;

// One mesh renderer's share of a frame: what to draw, where, how.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    float normalMatrix[9] = {};    // column by column
    Vector3 boundsMin, boundsMax;  // world
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool lightProbes = true;
    float distance = 0.0f;  // from the camera, for the transparent order
};

}  // namespace platform::gl
