/*
 * Collects the vertices and indices of a generated shape and copies them into a Mesh at the end.
 * Vertices must be added before the triangles that use them, because Triangle reads their
 * positions and normals to choose the winding. Quads and flat faces come down to Triangle, so its
 * rules hold for them too.
 */
#include "platform/render/MeshBuilder.h"

namespace platform {

int MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    return int(positions_.size()) - 1;
}

void MeshBuilder::Triangle(int a, int b, int c) {
    const Vector3 pa = positions_[std::size_t(a)];
    const Vector3 ab = positions_[std::size_t(b)] - pa;
    const Vector3 ac = positions_[std::size_t(c)] - pa;
    // As long as both edges' lengths times the sine of their angle, so the squared test below does
    // not depend on the triangle's size.
    const Vector3 face = Vector3::Cross(ab, ac);
    // Corners on one line (or one point): below a millionth of the sine of a right angle.
    if (face.sqrMagnitude() <= 1e-12f * ab.sqrMagnitude() * ac.sqrMagnitude()) return;
    const Vector3 normal = normals_[std::size_t(a)] + normals_[std::size_t(b)] + normals_[std::size_t(c)];
    // Only the sign matters, so the summed normals need no scaling.
    if (Vector3::Dot(face, normal) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::Quad(int a, int b, int c, int d) {
    // Split along the diagonal from a to c; at a pole one half drops out and the other stays.
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    const int ia = Vertex(a, normal, {0, 0});
    const int ib = Vertex(b, normal, {1, 0});
    const int ic = Vertex(c, normal, {1, 1});
    const int id = Vertex(d, normal, {0, 1});
    Quad(ia, ib, ic, id);
}

void MeshBuilder::FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal) {
    const int ia = Vertex(a, normal, {0, 0});
    const int ib = Vertex(b, normal, {1, 0});
    const int ic = Vertex(c, normal, {0, 1});
    Triangle(ia, ib, ic);
}

Mesh MeshBuilder::Finish(std::string name) const {
    Mesh mesh(std::move(name));
    mesh.SetVertices(positions_);
    mesh.SetNormals(normals_);
    mesh.SetUVs(uvs_);
    mesh.SetTriangles(indices_);
    return mesh;
}

}  // namespace platform
