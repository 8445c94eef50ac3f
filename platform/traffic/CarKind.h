#pragma once

#include "platform/core/Vector3.h"

namespace platform {

enum class CarKind { Hatchback, Saloon, Van, Bus };
inline constexpr int kCarKinds = 4;

// Outer measures of a body in metres: x the width, y the height from the road, z the length.
Vector3 CarSize(CarKind kind);

}  // namespace platform
