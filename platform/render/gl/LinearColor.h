#pragma once

#include <cmath>

#include "platform/core/Color32.h"
#include "platform/core/Vector4.h"

namespace platform::gl {

// A colour as seen on screen to the linear light the shaders add up (alpha stays as it is).
inline float ToLinear(std::uint8_t c) {
    const float v = float(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
inline Vector4 LinearColor(Color32 c, float scale = 1.0f) {
    return {ToLinear(c.r) * scale, ToLinear(c.g) * scale, ToLinear(c.b) * scale, float(c.a) / 255.0f};
}

}  // namespace platform::gl
