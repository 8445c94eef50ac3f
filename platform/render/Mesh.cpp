/*
 * Stores a mesh's arrays and keeps account of what changed in them. Each array setter copies
 * through Replace, which reports the elements written, and passes that range to Changed, which
 * bumps the versions and widens the channel's pending range until TakePendingChanges empties it.
 * Bounds are lazy: new vertices only mark them stale, and bounds() recomputes them at the next
 * read, unless fixed ones were set.
 */
#include "platform/render/Mesh.h"
#include "platform/render/MeshRange.h"

#include <algorithm>

namespace platform {

namespace {

// assign() keeps the existing storage when it is large enough. A range applies only to an array of the
// same size as before; anything else is copied whole. Returns the elements that were written.
template <typename T> MeshRange Replace(std::vector<T>& dst, const std::vector<T>& src, MeshRange changed) {
    if (dst.size() != src.size() || changed.count == MeshRange::All().count) {
        dst.assign(src.begin(), src.end());
        return MeshRange::All();
    }
    // A start at or past the end writes nothing; leaving here also keeps the subtraction below
    // from wrapping round.
    if (changed.first >= src.size()) return MeshRange{0, 0};
    // Cut to the array's end: of 100 elements, first 90 and count 20 copy only 90 to 99.
    const std::size_t count = std::min(changed.count, src.size() - changed.first);
    std::copy_n(src.begin() + std::ptrdiff_t(changed.first), count, dst.begin() + std::ptrdiff_t(changed.first));
    return MeshRange{changed.first, count};
}

// The smallest range holding both; All absorbs everything.
MeshRange Union(MeshRange a, MeshRange b) {
    if (a.count == 0) return b;
    if (b.count == 0) return a;
    // Tested before any sum, since All's count is the largest size_t and adding a start to it
    // would overflow.
    if (a.count == MeshRange::All().count || b.count == MeshRange::All().count) return MeshRange::All();
    // {10, 5} and {30, 10} give {10, 30}: the untouched elements between them count as changed
    // too.
    const std::size_t first = std::min(a.first, b.first);
    const std::size_t end = std::max(a.first + a.count, b.first + b.count);
    return MeshRange{first, end - first};
}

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

void Mesh::Changed(MeshChannel channel) { Changed(channel, MeshRange::All()); }

void Mesh::Changed(MeshChannel channel, MeshRange range) {
    // Versions go up even when the range is empty, so a setter call always shows.
    ++channelVersions_[std::size_t(channel)];
    ++version_;
    // Starts as All through MeshRange's defaults, so a mesh whose changes were never taken is
    // pending whole.
    MeshRange& pending = pending_[std::size_t(channel)];
    pending = Union(pending, range);
}

// Const because only the mutable ranges are reset; the versions stay as they are.
void Mesh::TakePendingChanges() const {
    for (MeshRange& r : pending_) r = MeshRange{0, 0};
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices, MeshRange changed) {
    Changed(MeshChannel::Vertices, Replace(vertices_, vertices, changed));
    if (!fixedBounds_) {
        boundsStale_ = true;
        Changed(MeshChannel::Bounds);
    }
}

void Mesh::SetNormals(const std::vector<Vector3>& normals, MeshRange changed) {
    Changed(MeshChannel::Normals, Replace(normals_, normals, changed));
}

void Mesh::SetTangents(const std::vector<Vector4>& tangents, MeshRange changed) {
    Changed(MeshChannel::Tangents, Replace(tangents_, tangents, changed));
}

void Mesh::SetColors(const std::vector<Color32>& colors, MeshRange changed) {
    Changed(MeshChannel::Colors, Replace(colors_, colors, changed));
}

void Mesh::SetUVs(const std::vector<Vector2>& uvs, MeshRange changed) {
    Changed(MeshChannel::UVs, Replace(uvs_, uvs, changed));
}

void Mesh::SetTriangles(const std::vector<int>& indices, MeshRange changed) {
    Changed(MeshChannel::Indices, Replace(triangles_, indices, changed));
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
    // Fixed bounds are dropped as well, so the next bounds() call finds no vertices and gives
    // default Bounds.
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
    // Refers to the member itself, so a held reference sees later recomputations.
    return bounds_;
}

void Mesh::RecalculateBounds() {
    fixedBounds_ = false;
    boundsStale_ = true;
    Changed(MeshChannel::Bounds);
}

}  // namespace platform
