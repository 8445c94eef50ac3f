#pragma once

namespace platform {

template <typename T> class TypeBuilder;

// A virtual camera's lens: the vertical field of view in degrees that the camera showing it takes.
struct LensSettings {
    float fieldOfView = 60.0f;

    static void Reflect(TypeBuilder<LensSettings>& t);
};

}  // namespace platform
