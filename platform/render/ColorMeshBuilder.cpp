/*
 * Collects coloured parts in parallel lists of positions, normals and colours, with one triangle
 * list that indexes them. Append copies a whole shape; the flat faces all end in Quad, with Box
 * put together from FloorRect, Quad and Sides. Each vertex must add one entry to all three vertex
 * lists, or later parts would get the wrong normals and colours. Finish passes the lists to a new
 * mesh.
 */
#include "platform/render/ColorMeshBuilder.h"

#include <cmath>

namespace platform {

// Both numbers are totals, not additions: with 80 vertices present, 100 leaves room for 20 more.
void ColorMeshBuilder::Reserve(std::size_t vertices, std::size_t indices) {
    positions_.reserve(vertices);
    normals_.reserve(vertices);
    colors_.reserve(vertices);
    indices_.reserve(indices);
}

void ColorMeshBuilder::Append(const Mesh& shape, Vector3 position, Quaternion rotation, Vector3 scale, Color32 color) {
    // A mirrored or flattened part would turn its faces inside out.
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // Read before any vertex is pushed, since the shape's indices count from its own zero. With 4
    // vertices present, its triangle 0, 1, 2 becomes 4, 5, 6.
    const int first = vertexCount();
    const auto& v = shape.vertices();
    const auto& n = shape.normals();
    for (std::size_t i = 0; i < v.size(); ++i) {
        positions_.push_back(position + rotation * Vector3::Scale(v[i], scale));
        // A shape with fewer normals than vertices gets the up direction for the rest, which keeps
        // the lists equally long.
        const Vector3 normal = i < n.size() ? n[i] : Vector3::up();
        // Normals go by the inverse scale, so that a stretched box keeps its faces' normals square.
        const Vector3 inv{scale.x > 0 ? normal.x / scale.x : 0, scale.y > 0 ? normal.y / scale.y : 0,
                          scale.z > 0 ? normal.z / scale.z : 0};
        // Dividing by the scale changes the length, so it is normalized again: (0.6, 0.8, 0) under
        // scale (2, 1, 1) becomes (0.3, 0.8, 0) first.
        normals_.push_back(Vector3::Normalize(rotation * inv));
        colors_.push_back(color);
    }
    for (int index : shape.triangles()) indices_.push_back(first + index);
}

void ColorMeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color32 color) {
    // Only a, b and c decide the normal, so d should lie in their plane. Corners are not shared
    // with neighbouring faces, which keeps edges sharp.
    const Vector3 normal = Vector3::Normalize(Vector3::Cross(b - a, c - a));
    const int first = vertexCount();
    for (Vector3 p : {a, b, c, d}) {
        positions_.push_back(p);
        normals_.push_back(normal);
        colors_.push_back(color);
    }
    // Two triangles along the diagonal from a to c; with first at 8 they are 8, 9, 10 and 8, 10,
    // 11.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void ColorMeshBuilder::UpQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color32 color) {
    // A negative y means the given order faces down, and reversing the corners turns both winding
    // and normal. An upright face gives 0 and keeps its order.
    if (Vector3::Cross(b - a, c - a).y < 0.0f)
        Quad(d, c, b, a, color);
    else
        Quad(a, b, c, d, color);
}

void ColorMeshBuilder::FloorRect(float x0, float z0, float x1, float z1, float y, Color32 color) {
    // Sorted because one reversed pair alone would make the face point down.
    if (x1 < x0) std::swap(x0, x1);
    if (z1 < z0) std::swap(z0, z1);
    // Clockwise seen from above in the left-handed frame: -x,-z → -x,+z → +x,+z → +x,-z.
    Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, color);
}

// A closed box adds 24 vertices and 36 indices, an open one 20 and 30.
void ColorMeshBuilder::Box(Vector3 center, Vector3 size, Color32 color, bool openBottom) {
    const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    FloorRect(lo.x, lo.z, hi.x, hi.z, hi.y, color);
    if (!openBottom) Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, color);
    Sides(center, size, color);
}

void ColorMeshBuilder::Sides(Vector3 center, Vector3 size, Color32 color) {
    // Size should not be negative: lo and hi would change places and turn faces inward.
    const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // The four sides, each clockwise seen from outside.
    Quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, color);  // -Z
    Quad({hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, color);  // +Z
    Quad({lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, color);  // -X
    Quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, color);  // +X
}

Bounds ColorMeshBuilder::bounds() const {
    if (positions_.empty()) return {};
    // Starts from a real vertex, so that the origin is not drawn into the bounds of a mesh that
    // lies far from it.
    Vector3 lo = positions_[0], hi = positions_[0];
    for (Vector3 p : positions_) lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
    return Bounds::FromMinMax(lo, hi);
}

// The builder keeps its lists, so more parts can be added and another mesh finished later.
std::shared_ptr<Mesh> ColorMeshBuilder::Finish(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(indices_);
    return mesh;
}

}  // namespace platform
