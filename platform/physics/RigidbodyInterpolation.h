#pragma once

namespace platform {

// Interpolate draws the body between its last two physics poses, so that motion looks smooth when
// frames and physics steps do not line up.
enum class RigidbodyInterpolation { None, Interpolate };

}  // namespace platform
