/*
 * Checks a pose for non-finite numbers and mixes two poses part by part; one bad number anywhere
 * makes the whole pose count as bad.
 */
#include "platform/vcam/CameraPose.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace platform {

bool CameraPose::isFinite() const { return position.isFinite() && rotation.isFinite() && std::isfinite(fieldOfView); }

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            Mathf::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

}  // namespace platform
