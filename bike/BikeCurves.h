#pragma once

#include "platform/core/ResponseCurve.h"

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

// Multipliers by speed ratio (speed / maxSpeed, reverse speed / reverseMaxSpeed). The default keys
// have flat tangents, so each segment eases in and out.
struct BikeCurves {
    platform::ResponseCurve AccelerationCurve{{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.5f}};
    platform::ResponseCurve ReverseAccelerationCurve{{0.0f, 1.0f}, {1.0f, 0.2f}};
    platform::ResponseCurve SteeringCurve{{0.0f, 1.0f}, {1.0f, 0.3f}};
    platform::ResponseCurve FrictionCurve{{0.0f, 1.0f}, {0.1f, 0.5f}, {1.0f, 0.1f}};
    platform::ResponseCurve LeanCurve{{0.0f, 0.2f}, {1.0f, 1.0f}};

    static void Reflect(platform::TypeBuilder<BikeCurves>& t);
};

}  // namespace Kestrel
