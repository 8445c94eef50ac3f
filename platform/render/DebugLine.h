#pragma once

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"

namespace platform {

// One line of the debug overlay, in world space; drawn in the frames of the next `remaining` seconds,
// and at least in one.
struct DebugLine {
    Vector3 start{};
    Vector3 end{};
    Color32 color{255, 255, 255, 255};
    float remaining = 0.0f;
    bool depthTest = true;
};

}  // namespace platform
