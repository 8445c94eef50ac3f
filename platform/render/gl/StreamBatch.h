#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/gl/GlApi.h"

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"

namespace platform::gl {

struct BatchVertex {
    float x, y, z;
    float u, v;
    Color32 color;
};

// Geometry rebuilt every frame (particles, trails, lines): filled on the CPU into storage that keeps
// its size, then sent in one go to a buffer that is re-specified each time, so the driver never waits
// for the last frame's draw.
class StreamBatch {
public:
    explicit StreamBatch(std::size_t reserveVertices);
    ~StreamBatch();
    StreamBatch(const StreamBatch&) = delete;
    StreamBatch& operator=(const StreamBatch&) = delete;

    void Clear() { vertices_.clear(); }
    void Add(Vector3 p, float u, float v, Color32 c) { vertices_.push_back({p.x, p.y, p.z, u, v, c}); }
    // Two triangles a, b, c and a, c, d.
    void AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    std::size_t size() const { return vertices_.size(); }
    bool empty() const { return vertices_.empty(); }
    // Sends the vertices and draws them as mode (GL_TRIANGLES, GL_LINES).
    void Draw(GLenum mode);

private:
    std::vector<BatchVertex> vertices_;
    std::size_t bufferCapacity_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace platform::gl
