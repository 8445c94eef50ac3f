#pragma once

#include <vector>

#include "platform/vcam/NoiseOctave.h"

namespace platform {

template <typename T> class TypeBuilder;

// The shape of a camera's noise: octaves that move it along its own right, up and forward axes
// (metres), and octaves that turn it in pitch, yaw and roll (degrees). Octaves add up.
struct NoiseProfile {
    std::vector<NoiseOctave> position;
    std::vector<NoiseOctave> rotation;

    // A rider's helmet camera: a slow sway with a faster tremble on top, mostly in pitch and yaw.
    static NoiseProfile Handheld();

    static void Reflect(TypeBuilder<NoiseProfile>& t);
};

}  // namespace platform
