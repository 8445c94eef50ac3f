#pragma once

#include <vector>

#include "platform/core/Vector3.h"

namespace bench {

// A gently rolling square of ground, cells x cells quads of two triangles each, for benchmarks that
// ride on a large mesh. The same arrays feed our mesh collider and, in the peer benchmark, Bullet's.
struct GroundMesh {
    std::vector<platform::Vector3> vertices;
    std::vector<int> indices;
    float size = 0.0f;  // metres across, centred on the origin

    static GroundMesh Rolling(int cells, float size);
    int triangleCount() const { return int(indices.size() / 3); }
    // The ground's height at (x, z), for placing vehicles on it.
    static float HeightAt(float x, float z);
    // Inside the square, with margin metres to spare.
    bool Covers(float x, float z, float margin = 0.0f) const;
};

}  // namespace bench
