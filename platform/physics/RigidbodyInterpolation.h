#pragma once

#include "platform/reflect/EnumEntry.h"

namespace platform {

// Interpolate draws the body between its last two physics poses, so that motion looks smooth when
// frames and physics steps do not line up.
enum class RigidbodyInterpolation { None, Interpolate };

PELMORA_ENUM(RigidbodyInterpolation, {"None", RigidbodyInterpolation::None},
             {"Interpolate", RigidbodyInterpolation::Interpolate})

}  // namespace platform
