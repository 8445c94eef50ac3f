#pragma once

#include <cstddef>

namespace platform {

// Elements [first, first + count) of an array: the part of a whole-array upload known to differ from
// the last one. All means every element.
struct MeshRange {
    std::size_t first = 0;
    std::size_t count = static_cast<std::size_t>(-1);
    static constexpr MeshRange All() { return {}; }
};

}  // namespace platform
