#pragma once

#include "platform/reflect/EnumEntry.h"

namespace platform {

// Directional lights shine along their object's forward axis from infinitely far (the sun).
enum class LightType { Directional };

PELMORA_ENUM(LightType, {"Directional", LightType::Directional})

}  // namespace platform
