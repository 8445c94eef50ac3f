/*
 * Builds a square grid of vertices over a smooth height function, then joins them into triangles.
 */
#include "bench/GroundMesh.h"

#include <cmath>
#include <cstddef>

namespace bench {

float GroundMesh::HeightAt(float x, float z) { return 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.07f); }

GroundMesh GroundMesh::Rolling(int cells, float size) {
    GroundMesh mesh;
    mesh.size = size;
    // Each side has one more vertex than cells: 224 cells need 225 x 225 = 50,625 vertices.
    mesh.vertices.reserve(std::size_t(cells + 1) * std::size_t(cells + 1));
    mesh.indices.reserve(std::size_t(cells) * std::size_t(cells) * 6);
    const float step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float px = -size * 0.5f + float(x) * step, pz = -size * 0.5f + float(z) * step;
            mesh.vertices.push_back({px, HeightAt(px, pz), pz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices lie row by row along x. With 2 cells, x = 1 and z = 1 give i = 4 and
            // triangles 4, 7, 5 and 5, 7, 8.
            const int i = z * (cells + 1) + x;
            mesh.indices.insert(mesh.indices.end(), {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
        }
    return mesh;
}

bool GroundMesh::Covers(float x, float z, float margin) const {
    const float half = size * 0.5f - margin;
    return std::fabs(x) <= half && std::fabs(z) <= half;
}

}  // namespace bench
