#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

// The arrays of a mesh being generated. Every triangle is wound from its vertices' normals, so that
// Cross(b - a, c - a) points the way they do (the engine's front-face rule); a triangle of no area
// (the corners of a pole) is left out.
class MeshBuilder {
public:
    int Vertex(Vector3 position, Vector3 normal, Vector2 uv);
    void Triangle(int a, int b, int c);
    // Four vertices in order round the quad's edge, either way round.
    void Quad(int a, int b, int c, int d);
    // A flat face with vertices of its own (a hard edge all round), uvs 0..1 from a to c.
    void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal);
    void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal);
    // A curved surface: (columns + 1) x (rows + 1) vertices from at(column, row), quads between them.
    template <typename F> void Surface(int columns, int rows, F at) {
        const int first = int(positions_.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) at(*this, c, r);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const int a = first + r * (columns + 1) + c;
                Quad(a, a + 1, a + columns + 2, a + columns + 1);
            }
    }

    Mesh Finish(std::string name) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<int> indices_;
};

}  // namespace platform
