#pragma once

#include "platform/core/Vector3.h"

namespace platform {

template <typename T> class TypeBuilder;

// How a virtual camera looks at its look-at target: at the target's position plus offset (world
// axes, so that "a little above the rider" stays above), turning toward it with a time constant in
// seconds (0: at once).
struct VirtualCameraAim {
    Vector3 offset{0.0f, 0.0f, 0.0f};
    float damping = 0.0f;

    static void Reflect(TypeBuilder<VirtualCameraAim>& t);
};

}  // namespace platform
