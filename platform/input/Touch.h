#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/TouchPhase.h"

namespace platform {

// One finger on the screen, as seen in the current frame.
struct Touch {
    int fingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    Vector2 position{};
    // Change of position since the previous frame.
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform
