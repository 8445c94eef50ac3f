#pragma once

#include "platform/reflect/EnumEntry.h"

namespace platform {

// Soft shadows filter the shadow map over a few texels so that edges fade; hard ones take one sample.
enum class LightShadows { None, Hard, Soft };

PELMORA_ENUM(LightShadows, {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft})

}  // namespace platform
