#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

// Where a camera is, where it looks and how wide: what a virtual camera offers and a director shows.
struct CameraPose {
    Vector3 position{};
    Quaternion rotation{};
    float fieldOfView = 60.0f;

    bool isFinite() const;
    // t in 0..1 from a to b: positions and fields of view along a line, rotations along the shorter arc.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace platform
