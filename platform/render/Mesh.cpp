#include "platform/render/Mesh.h"

namespace platform {

namespace {

// assign() keeps the existing storage when it is large enough.
template <typename T> void Replace(std::vector<T>& dst, const std::vector<T>& src) { dst.assign(src.begin(), src.end()); }

Bounds Enclosing(const std::vector<Vector3>& points) {
    if (points.empty()) return {};
    Vector3 lo = points.front(), hi = points.front();
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

void Mesh::Changed(MeshChannel channel) {
    ++channelVersions_[std::size_t(channel)];
    ++version_;
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
    Replace(vertices_, vertices);
    Changed(MeshChannel::Vertices);
    if (!fixedBounds_) {
        boundsStale_ = true;
        Changed(MeshChannel::Bounds);
    }
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
    Replace(normals_, normals);
    Changed(MeshChannel::Normals);
}

void Mesh::SetTangents(const std::vector<Vector4>& tangents) {
    Replace(tangents_, tangents);
    Changed(MeshChannel::Tangents);
}

void Mesh::SetColors(const std::vector<Color32>& colors) {
    Replace(colors_, colors);
    Changed(MeshChannel::Colors);
}

void Mesh::SetUVs(const std::vector<Vector2>& uvs) {
    Replace(uvs_, uvs);
    Changed(MeshChannel::UVs);
}

void Mesh::SetTriangles(const std::vector<int>& indices) {
    Replace(triangles_, indices);
    Changed(MeshChannel::Indices);
}

void Mesh::Reserve(std::size_t vertexCount, std::size_t indexCount) {
    vertices_.reserve(vertexCount);
    normals_.reserve(vertexCount);
    tangents_.reserve(vertexCount);
    colors_.reserve(vertexCount);
    uvs_.reserve(vertexCount);
    triangles_.reserve(indexCount);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    uvs_.clear();
    triangles_.clear();
    for (int c = 0; c < int(MeshChannel::Count); ++c) Changed(MeshChannel(c));
    fixedBounds_ = false;
    boundsStale_ = true;
}

void Mesh::setBounds(const Bounds& bounds) {
    bounds_ = bounds;
    fixedBounds_ = true;
    boundsStale_ = false;
    Changed(MeshChannel::Bounds);
}

const Bounds& Mesh::bounds() const {
    if (boundsStale_) {
        bounds_ = Enclosing(vertices_);
        boundsStale_ = false;
    }
    return bounds_;
}

void Mesh::RecalculateBounds() {
    fixedBounds_ = false;
    boundsStale_ = true;
    Changed(MeshChannel::Bounds);
}

}  // namespace platform
