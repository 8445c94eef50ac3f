/*
 * Stores a box as centre and half size, and derives its corners when asked.
 */
#pragma once

#include "platform/core/Vector3.h"

namespace platform {

// An axis-aligned box given by its centre and half its size on each axis.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    // Takes the full size: (4, 2, 6) is stored as extents (2, 1, 3).
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Points on a face count as inside; a negative extent contains nothing.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Expects lo at or below hi on each axis.
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        Bounds b;
        b.center = (lo + hi) * 0.5f;
        b.extents = (hi - lo) * 0.5f;
        return b;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace platform
