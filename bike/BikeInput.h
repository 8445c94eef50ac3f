#pragma once

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

// The bike's current controls, written once a frame by the input provider. Throttle and reverse scale
// their accelerations; everywhere else only "above 0" counts.
struct BikeInput {
    float Accelerate = 0;
    float Reverse = 0;
    float HandBrake = 0;
    float SteeringLeft = 0;
    float SteeringRight = 0;
    float Wheelie = 0;

    static void Reflect(platform::TypeBuilder<BikeInput>& t);
};

}  // namespace Kestrel
