#pragma once

#include <cstdint>

namespace platform {

// The one fixed argument an event call in a scene file may carry ("ChangeScene" with "ride").
enum class ArgumentKind : std::uint8_t { None, Bool, Int, Float, String };

}  // namespace platform
