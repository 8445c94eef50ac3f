#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Color32.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/render/MeshRange.h"

namespace platform {

// The parts of a mesh a renderer uploads separately.
enum class MeshChannel { Vertices, Normals, Tangents, Colors, UVs, Indices, Bounds, Count };

// Geometry generated or loaded at run time. Triangles wind clockwise as seen from their front (the
// left-handed frame's convention); a renderer culls the other side. Arrays are set whole; the storage of an earlier
// upload is reused, so uploading the same sizes again allocates nothing. A caller that knows which elements changed
// since its last upload of the same size says so, and only those are copied. Each change bumps a version, per channel
// and in total, so a renderer can tell what to send again.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    void SetVertices(const std::vector<Vector3>& vertices, MeshRange changed = MeshRange::All());
    void SetNormals(const std::vector<Vector3>& normals, MeshRange changed = MeshRange::All());
    void SetTangents(const std::vector<Vector4>& tangents, MeshRange changed = MeshRange::All());
    void SetColors(const std::vector<Color32>& colors, MeshRange changed = MeshRange::All());
    void SetUVs(const std::vector<Vector2>& uvs, MeshRange changed = MeshRange::All());
    // Three indices per triangle, into the vertex array.
    void SetTriangles(const std::vector<int>& indices, MeshRange changed = MeshRange::All());
    // Storage for this many vertices and indices in every array ahead of the first upload, so that the
    // first upload on a running path does not allocate either.
    void Reserve(std::size_t vertexCount, std::size_t indexCount);
    // Empties every array (storage kept) and lets the bounds follow the vertices again.
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Color32>& colors() const { return colors_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return int(vertices_.size()); }

    // Hint that the arrays change often, so a renderer keeps them in streaming buffers.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // Bounds set here stay exactly as given; new vertices do not recompute them. Without them the
    // bounds enclose the vertices.
    void setBounds(const Bounds& bounds);
    const Bounds& bounds() const;
    bool hasFixedBounds() const { return fixedBounds_; }
    // Bounds from the current vertices, following later vertices again.
    void RecalculateBounds();

    // Grows by one with every change of any channel.
    std::uint32_t version() const { return version_; }
    std::uint32_t version(MeshChannel channel) const { return channelVersions_[std::size_t(channel)]; }

    // The elements of a channel changed since the renderer last took the changes (it keeps a copy of
    // the arrays in graphics memory and sends only these); empty when none. One renderer takes them.
    MeshRange pendingChange(MeshChannel channel) const { return pending_[std::size_t(channel)]; }
    void TakePendingChanges() const;

private:
    void Changed(MeshChannel channel);
    void Changed(MeshChannel channel, MeshRange range);

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uvs_;
    std::vector<int> triangles_;
    bool dynamic_ = false;
    bool fixedBounds_ = false;
    mutable bool boundsStale_ = false;
    mutable Bounds bounds_{};
    std::uint32_t version_ = 0;
    std::uint32_t channelVersions_[std::size_t(MeshChannel::Count)] = {};
    mutable MeshRange pending_[std::size_t(MeshChannel::Count)] = {};
};

}  // namespace platform
