#pragma once

#include "platform/core/Vector3.h"
#include "platform/reflect/TypeBuilder.h"

// How a DemoMover travels: a nested settings record, so that --set and traces reach into records.
struct DemoMotion {
    platform::Vector3 direction{0.0f, 0.0f, 1.0f};
    // Metres per second along the normalised direction.
    float speed = 0.0f;

    static void Reflect(platform::TypeBuilder<DemoMotion>& t) {
        t.Field("direction", &DemoMotion::direction).Field("speed", &DemoMotion::speed);
    }
};
