#pragma once

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

// Spring and damper as accelerations per unit of compression (0..1); past MaxCompression the body is
// lifted out of the ground once.
struct BikeSuspension {
    float SpringForce = 100.0f;
    float DamperForce = 10.0f;
    float groundStickFactor = 0.2f;
    float MaxCompression = 0.5f;

    static void Reflect(platform::TypeBuilder<BikeSuspension>& t);
};

}  // namespace Kestrel
