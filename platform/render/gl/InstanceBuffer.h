#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/gl/GlApi.h"

namespace platform::gl {

struct DrawItem;

// What each copy of a mesh drawn in one call needs: its placement and colour. Filled on the CPU into
// storage that keeps its size, then sent in one go to a buffer that is re-specified each time.
class InstanceBuffer {
public:
    // The vertex attributes that read it, one copy at a time.
    static constexpr GLuint kTint = 4, kModel = 5, kNormal = 8;

    explicit InstanceBuffer(std::size_t reserve);
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Clear() { data_.clear(); }
    void Add(const DrawItem& item);
    int size() const { return int(data_.size()); }
    void Upload();
    // Points the per-copy attributes of the bound vertex array at the copies from first on.
    void Point(int first) const;

private:
    struct Instance {
        float model[12];  // the rows of the model matrix's upper three
        float normal[9];  // the columns of the normal matrix
        float tint[4];    // linear
    };
    std::vector<Instance> data_;
    std::size_t bufferCapacity_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace platform::gl
