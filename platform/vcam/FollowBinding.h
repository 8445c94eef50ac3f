#pragma once

#include "platform/reflect/EnumEntry.h"

namespace platform {

// The axes a virtual camera's follow offset and damping are measured in. WorldSpace keeps the world's
// axes; LockToTarget turns with the target; LockToTargetWithWorldUp turns only with its heading, so
// that a chase camera stays level when its target pitches or rolls.
enum class FollowBinding { WorldSpace, LockToTarget, LockToTargetWithWorldUp };

PELMORA_ENUM(FollowBinding, {"WorldSpace", FollowBinding::WorldSpace}, {"LockToTarget", FollowBinding::LockToTarget},
             {"LockToTargetWithWorldUp", FollowBinding::LockToTargetWithWorldUp})

}  // namespace platform
