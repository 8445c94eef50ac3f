#pragma once

#include "platform/core/EventList.h"

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

// Take-off and landing (from the wheel rays), and an announced gear change while accelerating.
struct BikeEvents {
    platform::EventList OnTakeOff;
    platform::EventList OnGrounded;
    platform::EventList OnGearChange;

    static void Reflect(platform::TypeBuilder<BikeEvents>& t);
};

}  // namespace Kestrel
