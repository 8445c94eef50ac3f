#pragma once

#include <cstddef>

namespace platform {

// How much a model file may ask for. Files beyond these are refused before anything of that size is
// made, so a hostile or broken file cannot exhaust memory.
struct ModelLimits {
    std::size_t maxFileBytes = std::size_t(256) << 20;  // the model file, and each buffer file beside it
    std::size_t maxVertices = std::size_t(4) << 20;     // per mesh, all its primitives together
    std::size_t maxIndices = std::size_t(24) << 20;     // per mesh: 8 M triangles
    std::size_t maxListEntries = std::size_t(1) << 16;  // per top-level list (meshes, accessors, nodes...)
    std::size_t maxPrimitives = std::size_t(1) << 20;   // in the whole file, all its meshes together
    int maxJsonDepth = 64;                              // nesting of the file's JSON
};

}  // namespace platform
