/*
 * Collects vertices on the CPU and draws them from one GL buffer. The constructor needs a current
 * GL context and records the vertex layout in the vertex array, which Draw then only has to bind.
 * Draw keeps the collected vertices, so the caller clears the batch before filling it anew.
 */
#include "platform/render/gl/StreamBatch.h"

#include <cstddef>

namespace platform::gl {

StreamBatch::StreamBatch(std::size_t reserveVertices) {
    vertices_.reserve(reserveVertices);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // The buffer has to be bound before the attribute pointers are set, because each pointer call
    // records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = GLsizei(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
}

StreamBatch::~StreamBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void StreamBatch::AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    vertices_.push_back(a);
    vertices_.push_back(c);
    vertices_.push_back(d);
}

void StreamBatch::Draw(GLenum mode) {
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = vertices_.size() * sizeof(BatchVertex);
    // The size follows the vector's capacity, not its vertex count, so the allocation stays the
    // same from draw to draw until the vector itself grows.
    if (vertices_.capacity() * sizeof(BatchVertex) > bufferCapacity_)
        bufferCapacity_ = vertices_.capacity() * sizeof(BatchVertex);
    // Null data gives the buffer fresh storage; the old storage lives on for draws still using it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glBindVertexArray(vao_);
    glDrawArrays(mode, 0, GLsizei(vertices_.size()));
    glBindVertexArray(0);
}

}  // namespace platform::gl
