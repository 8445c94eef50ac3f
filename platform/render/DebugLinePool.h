#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/DebugLine.h"

namespace platform {

// The debug lines waiting to be drawn, in storage reserved once: beyond its capacity a line is dropped
// (one warning), so a loop that draws lines every frame never grows memory.
class DebugLinePool {
public:
    static constexpr std::size_t kDefaultCapacity = 8192;

    explicit DebugLinePool(std::size_t capacity = kDefaultCapacity) { lines_.reserve(capacity); }

    void Add(const DebugLine& line);
    // After a frame is drawn: lines whose time is up go, the others lose dt seconds.
    void Age(float dt);
    void Clear() { lines_.clear(); }
    const std::vector<DebugLine>& lines() const { return lines_; }
    std::size_t capacity() const { return lines_.capacity(); }
    std::size_t dropped() const { return dropped_; }

private:
    std::vector<DebugLine> lines_;
    std::size_t dropped_ = 0;
};

}  // namespace platform
