#pragma once

#include <string>

#include "platform/core/Color32.h"

namespace platform {

// How a surface is drawn: plain data that scene files name and a renderer reads.
struct Material {
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    std::string name;
    Color32 color{255, 255, 255, 255};
    // Name of the shader program the renderer draws this material with.
    std::string shader = "Standard";
    // Lower queues are drawn first; transparent surfaces come after opaque ones.
    int renderQueue = kGeometryQueue;
};

}  // namespace platform
