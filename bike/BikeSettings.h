#pragma once

#include "platform/core/LayerMask.h"

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

// Handling: speeds in metres per second, accelerations in metres per second squared, angles in
// degrees, animation and alignment rates per second. maxSpeed also normalises every speed curve.
struct BikeSettings {
    platform::LayerMask drivableLayerMask = platform::LayerMask::Everything();
    float maxSpeed = 80.0f;
    float reverseMaxSpeed = 3.0f;
    float acceleration = 10.0f;
    float reverseAcceleration = 5.0f;
    float deceleration = 40.0f;
    float handBrakeDeceleration = 10.0f;
    float maxTurnAngle = 20.0f;
    bool useLerpTurning = false;
    float turnLerpSpeed = 5.0f;
    float steeringAnimationSpeed = 5.0f;
    bool canSteerInAir = false;
    bool canLeanInAir = false;
    float turnSpeedInAir = 50.0f;
    float maxLeanAngle = 40.0f;
    float leaningAnimationSpeed = 5.0f;
    float frictionCoefficient = 0.5f;
    float driftFrictionFactor = 0.5f;
    float driftTurnFactor = 2.0f;
    float rollingResistance = 1.0f;
    float gravity = 9.81f;
    float burnoutRotationSpeed = 10.0f;
    float burnoutSmoothness = 1.0f;
    float maxWheelieAngle = 30.0f;
    float wheelieAnimationSpeed = 3.0f;
    float alignRotatorSpeed_Ground = 10.0f;
    float alignRotatorSpeed_Air = 5.0f;

    static void Reflect(platform::TypeBuilder<BikeSettings>& t);
};

}  // namespace Kestrel
