#pragma once

#include "platform/core/Vector3.h"

namespace platform {

// A place a trail's object passed through, and when (game time).
struct TrailPoint {
    Vector3 position{};
    float time = 0.0f;
};

}  // namespace platform
