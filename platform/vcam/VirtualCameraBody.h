#pragma once

#include "platform/core/Vector3.h"
#include "platform/vcam/FollowBinding.h"

namespace platform {

template <typename T> class TypeBuilder;

// How a virtual camera follows its follow target: it sits at the target's position plus followOffset
// (in the binding's axes) and closes any gap per axis with a time constant in seconds: after one time
// constant about 63 % of a gap is closed. A damping of 0 holds the camera rigidly in place.
struct VirtualCameraBody {
    FollowBinding binding = FollowBinding::LockToTargetWithWorldUp;
    Vector3 followOffset{0.0f, 2.0f, -6.0f};
    Vector3 damping{0.2f, 0.2f, 0.2f};

    static void Reflect(TypeBuilder<VirtualCameraBody>& t);
};

}  // namespace platform
