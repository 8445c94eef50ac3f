#pragma once

#include "platform/core/Vector2.h"

namespace platform {

template <typename T> class TypeBuilder;

// A rectangle from its lower-left corner (x, y) with width and height: in pixels for reads of the
// screen, as fractions of the target for a camera's viewport.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr bool operator==(const Rect&) const = default;

    static void Reflect(TypeBuilder<Rect>& t);
};

}  // namespace platform
