#pragma once

#include "platform/core/Vector3.h"

namespace platform {

template <typename T> class TypeBuilder;

// One layer of camera noise: per camera axis, how fast it wanders (cycles per second at a frequency
// gain of 1) and how far (metres or degrees at an amplitude gain of 1).
struct NoiseOctave {
    Vector3 frequency{1.0f, 1.0f, 1.0f};
    Vector3 amplitude{0.0f, 0.0f, 0.0f};

    static void Reflect(TypeBuilder<NoiseOctave>& t);
};

}  // namespace platform
