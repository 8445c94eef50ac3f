/*
 * Packs draw items into an array of per-copy records and feeds them to the shaders as instanced
 * attributes. The order is Clear, Add for each copy, one Upload, then Point before each draw with
 * the mesh's vertex array bound.
 */
#include "platform/render/gl/InstanceBuffer.h"

#include <cstdint>

#include "platform/render/gl/DrawItem.h"

namespace platform::gl {

InstanceBuffer::InstanceBuffer(std::size_t reserve) {
    data_.reserve(reserve);
    glGenBuffers(1, &buffer_);
}

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void InstanceBuffer::Add(const DrawItem& item) {
    Instance& i = data_.emplace_back();
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 4; ++c) i.model[row * 4 + c] = item.model.at(row, c);
    for (int k = 0; k < 9; ++k) i.normal[k] = item.normalMatrix[k];
    i.tint[0] = item.tint.x;
    i.tint[1] = item.tint.y;
    i.tint[2] = item.tint.z;
    i.tint[3] = item.tint.w;
}

void InstanceBuffer::Upload() {
    if (data_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Sized by the vector's capacity, which Clear keeps, so the buffer's size stays the same from
    // one upload to the next until the vector itself grows.
    if (data_.capacity() * sizeof(Instance) > bufferCapacity_) bufferCapacity_ = data_.capacity() * sizeof(Instance);
    // Re-specified, so that the driver need not wait for the draws of the last camera or frame.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(data_.size() * sizeof(Instance)), data_.data());
}

void InstanceBuffer::Point(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = GLsizei(sizeof(Instance));
    // A record is 25 floats, 100 bytes, so copy 3 starts at byte 300 and its second model row at
    // 316.
    const std::uintptr_t base = std::uintptr_t(first) * sizeof(Instance);
    const auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    const auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, at(offset));
        // Divisor 1 advances the attribute once per copy instead of once per vertex.
        glVertexAttribDivisor(index, 1);
    };
    attribute(kTint, 4, offsetof(Instance, tint));
    for (GLuint row = 0; row < 3; ++row)
        attribute(kModel + row, 4, offsetof(Instance, model) + row * 4 * sizeof(float));
    for (GLuint col = 0; col < 3; ++col)
        attribute(kNormal + col, 3, offsetof(Instance, normal) + col * 3 * sizeof(float));
}

}  // namespace platform::gl
