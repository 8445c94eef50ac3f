#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/gl/GlApi.h"

namespace platform {
class Mesh;
}

namespace platform::gl {

class InstanceBuffer;

// A mesh's copy in graphics memory: one buffer per channel, so that a change of one channel (or of a
// range of it) sends only that. Index values that point past the vertices are refused at upload
// (graphics drivers need not check them), and such a mesh is not drawn until fixed.
class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Sends what changed since the last call; nothing when the mesh's version is the same.
    void Sync(const Mesh& mesh);
    bool drawable() const { return valid_ && indexCount_ >= 3 && vertexCount_ > 0; }
    int triangleCount() const { return int(indexCount_ / 3); }
    int indexCount() const { return int(indexCount_); }
    // Binds the vertex arrays (with constants for missing channels) and draws count copies, from first on
    // in instances, of the indices [firstIndex, firstIndex + indexCount) (all of them for a count below 0).
    void Draw(const InstanceBuffer& instances, int first, int count, int firstIndex = 0, int indexCount = -1) const;
    std::uint64_t bytesSent() const { return bytesSent_; }

private:
    struct Channel {
        GLuint buffer = 0;
        std::size_t count = 0;     // elements in graphics memory
        std::size_t capacity = 0;  // elements the buffer holds
        bool present = false;      // as many elements as vertices
    };
    template <typename T> void SendChannel(Channel& channel, GLenum target, const T* data, std::size_t count,
                                           std::size_t first, std::size_t changed, bool dynamic);
    bool ValidIndices(const Mesh& mesh, std::size_t first, std::size_t count) const;
    void BindLayout();

    GLuint vao_ = 0;
    Channel positions_, normals_, colors_, uvs_, indices_;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
    bool valid_ = true;
    bool warned_ = false;
    bool synced_ = false;
    std::uint32_t syncedVersion_ = 0;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace platform::gl
