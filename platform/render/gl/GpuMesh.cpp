/*
 * Mirrors a mesh's vertex channels and indices in OpenGL buffers and draws instanced copies from
 * them. Sync compares versions, sends the changed part of each channel, checks the indices and
 * then records the layout in the vertex array. Draw uses that layout and adds the per-copy
 * attributes of an InstanceBuffer. It does not look at the outcome of the index check, so a caller
 * has to ask drawable() after Sync and before drawing.
 */
#include "platform/render/gl/GpuMesh.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/InstanceBuffer.h"

namespace platform::gl {

namespace {

// Per-vertex locations; the per-copy attributes of InstanceBuffer follow at 4 to 10.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColor = 2, kUV = 3 };

// What of a pending change to send: every element for All, none for an empty range, else the range
// clipped to the array.
void ClipRange(MeshRange r, std::size_t count, std::size_t& first, std::size_t& n) {
    first = 0;
    n = 0;
    if (r.count == MeshRange::All().count) {
        n = count;
        return;
    }
    // The test of r.first also keeps the unsigned subtraction below from wrapping. With 100
    // elements, a range of 20 from 90 is cut to 10.
    if (r.count == 0 || r.first >= count) return;
    first = r.first;
    n = std::min(r.count, count - r.first);
}

}  // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vao_);
    GLuint buffers[5];
    glGenBuffers(5, buffers);
    positions_.buffer = buffers[0];
    normals_.buffer = buffers[1];
    colors_.buffer = buffers[2];
    uvs_.buffer = buffers[3];
    indices_.buffer = buffers[4];
}

GpuMesh::~GpuMesh() {
    const GLuint buffers[5] = {positions_.buffer, normals_.buffer, colors_.buffer, uvs_.buffer, indices_.buffer};
    glDeleteBuffers(5, buffers);
    glDeleteVertexArrays(1, &vao_);
}

template <typename T> void GpuMesh::SendChannel(Channel& channel, GLenum target, const T* data, std::size_t count,
                                                std::size_t first, std::size_t changed, bool dynamic) {
    glBindBuffer(target, channel.buffer);
    if (count != channel.count || count > channel.capacity) {
        // A new size: the whole array, into a buffer of exactly that size.
        glBufferData(target, GLsizeiptr(count * sizeof(T)), count ? data : nullptr,
                     dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        channel.capacity = count;
        channel.count = count;
        bytesSent_ += count * sizeof(T);
        return;
    }
    if (changed == 0) return;
    glBufferSubData(target, GLintptr(first * sizeof(T)), GLsizeiptr(changed * sizeof(T)), data + first);
    bytesSent_ += changed * sizeof(T);
}

bool GpuMesh::ValidIndices(const Mesh& mesh, std::size_t first, std::size_t count) const {
    const std::vector<int>& indices = mesh.triangles();
    const int vertices = mesh.vertexCount();
    for (std::size_t i = first; i < first + count; ++i)
        if (indices[i] < 0 || indices[i] >= vertices) return false;
    return true;
}

void GpuMesh::Sync(const Mesh& mesh) {
    // The flag covers the first call, when the mesh's version could equal the initial 0.
    if (synced_ && mesh.version() == syncedVersion_) return;
    synced_ = true;
    syncedVersion_ = mesh.version();
    const std::size_t vertices = mesh.vertices().size();
    const bool dynamic = mesh.isDynamic();
    const bool verticesResized = vertices != vertexCount_;
    std::size_t first = 0, n = 0;

    ClipRange(mesh.pendingChange(MeshChannel::Vertices), vertices, first, n);
    SendChannel(positions_, GL_ARRAY_BUFFER, mesh.vertices().data(), vertices, first, n, dynamic);
    vertexCount_ = vertices;

    // A channel whose length differs from the vertex count is left out, so a draw cannot read past
    // its end; Draw supplies a constant instead.
    normals_.present = mesh.normals().size() == vertices;
    if (normals_.present) {
        ClipRange(mesh.pendingChange(MeshChannel::Normals), vertices, first, n);
        SendChannel(normals_, GL_ARRAY_BUFFER, mesh.normals().data(), vertices, first, n, dynamic);
    }
    colors_.present = mesh.colors().size() == vertices;
    if (colors_.present) {
        ClipRange(mesh.pendingChange(MeshChannel::Colors), vertices, first, n);
        SendChannel(colors_, GL_ARRAY_BUFFER, mesh.colors().data(), vertices, first, n, dynamic);
    }
    uvs_.present = mesh.uvs().size() == vertices;
    if (uvs_.present) {
        ClipRange(mesh.pendingChange(MeshChannel::UVs), vertices, first, n);
        SendChannel(uvs_, GL_ARRAY_BUFFER, mesh.uvs().data(), vertices, first, n, dynamic);
    }

    const std::size_t indices = mesh.triangles().size();
    ClipRange(mesh.pendingChange(MeshChannel::Indices), indices, first, n);
    // A mesh that failed before is also checked whole, since the bad index may lie outside the
    // changed range.
    const bool indicesResized = indices != indexCount_;
    // A change of the vertex count can put any index out of range: check them all then.
    if (verticesResized || indicesResized || !valid_)
        valid_ = ValidIndices(mesh, 0, indices);
    else if (n > 0)
        valid_ = ValidIndices(mesh, first, n);
    if (!valid_ && !warned_) {
        Log::WarningF("Mesh '%s': an index points past its %zu vertices; it is not drawn", mesh.name().c_str(),
                      vertices);
        warned_ = true;
    }
    // Rearmed once the indices are good, so that a later break is logged again while a mesh that
    // stays bad is logged once.
    if (valid_) warned_ = false;
    // Sent even when the check failed, so that the buffer keeps matching the array and a later
    // partial change can complete a repair.
    SendChannel(indices_, GL_ELEMENT_ARRAY_BUFFER, mesh.triangles().data(), indices, first, n, dynamic);
    // Leftover indices that form no whole triangle are dropped: 8 becomes 6.
    indexCount_ = indices - indices % 3;
    BindLayout();
    mesh.TakePendingChanges();
}

// A pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so each bind must
// precede its pointer. Run after each changed Sync because a channel may have appeared or gone.
void GpuMesh::BindLayout() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, positions_.buffer);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    const auto layout = [](const Channel& c, GLuint attribute, GLint size, GLenum type, GLboolean normalized) {
        if (!c.present) {
            glDisableVertexAttribArray(attribute);
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, c.buffer);
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, type, normalized, 0, nullptr);
    };
    layout(normals_, kNormal, 3, GL_FLOAT, GL_FALSE);
    layout(colors_, kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE);
    layout(uvs_, kUV, 2, GL_FLOAT, GL_FALSE);
    // The element buffer binding belongs to the vertex array, so it is made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.buffer);
    glBindVertexArray(0);
}

void GpuMesh::Draw(const InstanceBuffer& instances, int first, int count, int firstIndex, int indexCount) const {
    const int total = int(indexCount_);
    if (firstIndex < 0 || firstIndex > total || count <= 0) return;
    // Clamped to what is left: of 36 indices, a request for 12 from 30 draws 6.
    const int n = indexCount < 0 ? total - firstIndex : std::min(indexCount, total - firstIndex);
    if (n <= 0) return;
    // Constants stand in for missing channels; they are context state, not the vertex array's.
    if (!normals_.present) glVertexAttrib3f(kNormal, 0.0f, 0.0f, 0.0f);
    if (!colors_.present) glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    if (!uvs_.present) glVertexAttrib2f(kUV, 0.0f, 0.0f);
    glBindVertexArray(vao_);
    // Must follow the bind, as it writes into the bound vertex array. The draw call has no
    // argument for the first copy, so the start goes into the attribute offsets.
    instances.Point(first);
    // With an element buffer bound, the pointer argument is a byte offset: index 30 starts at byte
    // 120.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(n), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(std::uintptr_t(firstIndex) * sizeof(std::uint32_t)),
                            GLsizei(count));
}

}  // namespace platform::gl
