#pragma once

#include <cmath>

#include "platform/core/Vector2.h"

namespace platform {

// A rectangle in screen pixels, origin bottom-left, y up.
struct ScreenRect {
    Vector2 min{};
    Vector2 max{};

    constexpr Vector2 size() const { return max - min; }
    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    // Half-open, so that two widgets sharing an edge never both hold a point on it.
    constexpr bool Contains(Vector2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool isFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y);
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

}  // namespace platform
