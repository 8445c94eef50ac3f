#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The settings that give a collider its shape, packed for a cheap "did anything change" test each
// step. A collider writes its own numbers; data names mesh storage and revision its edits.
struct ColliderShapeKey {
    std::array<float, 12> values{};
    const void* data = nullptr;
    std::uint64_t revision = 0;

    bool operator==(const ColliderShapeKey&) const = default;
};

}  // namespace platform
