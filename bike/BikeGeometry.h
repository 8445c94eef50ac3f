#pragma once

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

// Wheel sizes in metres and suspension angles in degrees; measured into ray lengths once, before the
// first frame.
struct BikeGeometry {
    float FrontWheelRadius = 0.5f;
    float FrontWheelWidth = 0.5f;
    float RearWheelRadius = 0.5f;
    float RearWheelWidth = 0.5f;
    float FrontWheelAngle = 15.0f;
    float RearWheelAngle = 0.0f;

    static void Reflect(platform::TypeBuilder<BikeGeometry>& t);
};

}  // namespace Kestrel
