#pragma once

#include "platform/core/Vector3.h"
#include "platform/reflect/EnumEntry.h"

namespace Tollan {

// The local axis a visible wheel (or a bicycle's pedals) spins about.
enum class WheelRotationAxis { X = 0, Y = 1, Z = 2 };

PELMORA_ENUM(WheelRotationAxis, {"X", WheelRotationAxis::X}, {"Y", WheelRotationAxis::Y}, {"Z", WheelRotationAxis::Z})

// degrees along the named axis, 0 along the others.
inline platform::Vector3 AlongAxis(WheelRotationAxis axis, float degrees) {
    switch (axis) {
        case WheelRotationAxis::Y: return {0, degrees, 0};
        case WheelRotationAxis::Z: return {0, 0, degrees};
        case WheelRotationAxis::X: break;
    }
    return {degrees, 0, 0};
}

}  // namespace Tollan
