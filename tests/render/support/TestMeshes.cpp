/*
 * Builds boxes, planes and ribbons as plain arrays of positions, normals and triangle indices.
 * Each shape describes its faces by a centre, a normal and two half extents; AddFace appends each
 * face to the arrays, and Make hands the finished arrays to a new mesh. Faces share no vertices,
 * so neighbouring faces keep their own normals.
 */
#include "tests/render/support/TestMeshes.h"

#include <vector>

using platform::Color32;
using platform::Mesh;
using platform::Vector3;

namespace render_test {

namespace {

// One quad seen from outside (along -normal): top left, top right, bottom right, bottom left, clockwise.
void AddFace(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<int>& t, Vector3 center, Vector3 normal,
             Vector3 halfRight, Vector3 halfUp) {
    // Read before the corners go in, so the indices point at this face: the second face of a mesh
    // has base 4 and adds 4, 5, 6 and 4, 6, 7.
    const int base = int(v.size());
    v.push_back(center - halfRight + halfUp);
    v.push_back(center + halfRight + halfUp);
    v.push_back(center + halfRight - halfUp);
    v.push_back(center - halfRight - halfUp);
    for (int i = 0; i < 4; ++i) n.push_back(normal);
    for (const int i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
}

// The right of a viewer looking along -normal with that up: right x up = view direction.
Vector3 RightOf(Vector3 normal, Vector3 up) { return Vector3::Cross(up, -normal); }

std::shared_ptr<Mesh> Make(const char* name, std::vector<Vector3> v, std::vector<Vector3> n, std::vector<int> t) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetTriangles(t);
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size) {
    std::vector<Vector3> v, n;
    std::vector<int> t;
    const Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3 normal : normals) {
        // Up must not be parallel to the normal, or the cross product in RightOf is zero and the
        // face collapses to a line.
        const Vector3 up = normal.y != 0.0f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        const Vector3 right = RightOf(normal, up);
        AddFace(v, n, t, Vector3::Scale(normal, h), normal, Vector3::Scale(right, h), Vector3::Scale(up, h));
    }
    return Make("Box", v, n, t);
}

std::shared_ptr<Mesh> Plane(float size, int cells) {
    std::vector<Vector3> v, n;
    std::vector<int> t;
    const float cell = size / float(cells);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Centre of the cell: with size 10 and 2 cells, the centres lie at -2.5 and 2.5 on
            // each axis.
            const Vector3 c(-size * 0.5f + (float(x) + 0.5f) * cell, 0.0f, -size * 0.5f + (float(z) + 0.5f) * cell);
            AddFace(v, n, t, c, Vector3::up(), Vector3(cell * 0.5f, 0, 0), Vector3(0, 0, cell * 0.5f));
        }
    return Make("Plane", v, n, t);
}

std::shared_ptr<Mesh> Strip(Vector3 start, Vector3 end, float width, Color32 color) {
    std::vector<Vector3> v, n;
    std::vector<int> t;
    const Vector3 along = end - start;
    const Vector3 halfUp = along * 0.5f;  // "up" on the face is along the strip
    // Start and end must differ and not lie straight above each other, or there is no sideways
    // direction. From (0, 0, 0) to (0, 0, 4) with width 2 this is (1, 0, 0).
    const Vector3 halfRight = Vector3::Normalize(RightOf(Vector3::up(), Vector3::Normalize(along))) * (width * 0.5f);
    AddFace(v, n, t, (start + end) * 0.5f, Vector3::up(), halfRight, halfUp);
    auto mesh = Make("Strip", v, n, t);
    mesh->SetColors(std::vector<Color32>(v.size(), color));
    return mesh;
}

}  // namespace render_test
