#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// One baked character: where it lies in the atlas and where its box sits relative to the pen on the
// baseline, in the font's baking pixels (y up).
struct Glyph {
    Vector2 uvMin{};
    Vector2 uvMax{};
    Vector2 boxMin{};
    Vector2 boxMax{};
    float advance = 0.0f;
    bool present = false;

    bool hasBox() const { return boxMax.x > boxMin.x && boxMax.y > boxMin.y; }
};

}  // namespace platform
