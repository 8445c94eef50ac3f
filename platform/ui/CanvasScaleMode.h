#pragma once

#include "platform/reflect/EnumEntry.h"

namespace platform {

// How a canvas turns its units into screen pixels.
enum class CanvasScaleMode {
    // One unit is scaleFactor pixels on every screen.
    ConstantPixelSize,
    // Units are pixels of the reference resolution, stretched to the screen by its width, its height or
    // a blend of both (matchWidthOrHeight).
    ScaleWithScreenSize,
};

PELMORA_ENUM(CanvasScaleMode, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
             {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize})

}  // namespace platform
