/*
 * Pushes the rigid body along the ground frame and yaws the rotator according to input. Forces and
 * the burnout state are worked out per physics step, while ApplyBurnoutRotation and AddTurning
 * scale their yaw by frame time. The burnout_ state links them: when active it replaces the normal
 * drive, and when rotating it also suspends side grip. The brake flags set along the way are read
 * again by the wheel animation and the slip calculation.
 */
#include "bike/KestrelBikeController.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

// Drive, braking and turning: side grip, throttle, brake, reverse and hand brake along the ground,
// rolling resistance, the burnout and its spin, and the heading turned by the bicycle model.

namespace Kestrel {

using platform::ForceMode;
namespace Mathf = platform::Mathf;
using platform::Space;
namespace Time = platform::Time;
using platform::Transform;
using platform::Vector3;

Vector3 KestrelBikeController::ForwardOnGround() const {
    // The projection is not normalised, so a forward that tilts out of the ground plane gives a
    // weaker push: 10 degrees off leaves a length of 0.98.
    return Vector3::ProjectOnPlane(projectedBikeForward, groundNormal);
}

void KestrelBikeController::AddFriction() {
    // A spinning burnout sets a sideways velocity on the body, which side grip would cancel at
    // once.
    if (!bikeIsGrounded || burnout_.rotating) return;
    const Vector3 v = localBikeVelocity_;
    const float factor = bikeInput.HandBrake > 0 ? bikeSettings.driftFrictionFactor : 1.0f;
    const float grip = bikeCurves.FrictionCurve.Evaluate(std::fabs(SpeedRatio(v.x, bikeSettings.maxSpeed)));
    // Dividing by the step makes this the acceleration that removes the sideways speed in one
    // step: at v.x 2, coefficient 1, grip 1 and a 0.02 s step it is -100, and 100 * 0.02 = 2.
    // Smaller factors let the bike slide.
    const float a = Mathf::SafeDivide(-(v.x * bikeSettings.frictionCoefficient), Time::fixedDeltaTime()) * grip;
    bikeReferences.BikeRb->AddForceAtPosition(bikeReferences.Rotator->right() * a * factor, transform().position(),
                                              ForceMode::Acceleration);
}

void KestrelBikeController::HandleAccelerationAndReverse() {
    // During a gear shift canAccelerate is false, so this adds no force and leaves both brake
    // flags as they were.
    if (!bikeIsGrounded || !canAccelerate || burnout_.active) return;
    const BikeSettings& st = bikeSettings;
    const Vector3 v = localBikeVelocity_;
    const float dt = Time::fixedDeltaTime();
    float a = 0.0f;
    if (bikeInput.HandBrake > 0) {
        isApplyingHandBrake = true;
        a = v.z >= 0 ? -st.handBrakeDeceleration : st.handBrakeDeceleration;
    } else {
        isApplyingHandBrake = false;
        // The sign of v.z decides what a pedal means: throttle while rolling backwards, or reverse
        // while rolling forwards, brakes first and drives only once the direction has changed.
        if (bikeInput.Accelerate > 0 && v.z >= 0) {
            const float curve = bikeCurves.AccelerationCurve.Evaluate(SpeedRatio(v.magnitude(), st.maxSpeed));
            // The second term is the acceleration that reaches maxSpeed in exactly one step: at
            // 79.9 of 80 with a 0.02 s step it allows 5. Above maxSpeed it turns negative and
            // pulls the bike back.
            a = std::fmin(st.acceleration * bikeInput.Accelerate * curve, Mathf::SafeDivide(st.maxSpeed - v.z, dt));
            isApplyingBrake = false;
        } else if (bikeInput.Accelerate > 0) {
            a = st.deceleration;
            isApplyingBrake = true;
        } else if (bikeInput.Reverse > 0 && v.z >= 0) {
            a = -st.deceleration;
            isApplyingBrake = true;
        } else if (bikeInput.Reverse > 0) {
            const float curve =
                bikeCurves.ReverseAccelerationCurve.Evaluate(SpeedRatio(v.magnitude(), st.reverseMaxSpeed));
            // Mirror of the forward cap, with fmax because both values are negative: at -9.9 with
            // reverseMaxSpeed 10 and a 0.02 s step, no more than -5 is applied.
            a = std::fmax(-(st.reverseAcceleration * bikeInput.Reverse) * curve,
                          Mathf::SafeDivide(-(v.z + st.reverseMaxSpeed), dt));
            isApplyingBrake = false;
        } else {
            AddRollingResistance();
            isApplyingBrake = false;
        }
    }
    if (isApplyingHandBrake) {
        // Limits the hand brake to what stops the bike in this step, or it would push it into
        // rolling the other way. At v.z 0.1 and a 0.02 s step the limit is 5, and at rest it is 0.
        const float limit = std::fabs(Mathf::SafeDivide(v.z, dt));
        a = Mathf::Clamp(a, -limit, limit);
    }
    if (a != 0.0f) bikeReferences.BikeRb->AddForce(ForwardOnGround() * a, ForceMode::Acceleration);
}

void KestrelBikeController::AddRollingResistance() { ApplyDeceleration(bikeSettings.rollingResistance); }
void KestrelBikeController::ApplyBrake() { ApplyDeceleration(bikeSettings.deceleration); }

void KestrelBikeController::ApplyDeceleration(float rate) {
    const float vz = localBikeVelocity_.z;
    const float s = vz >= 0 ? -rate : rate;
    // Below a speed of 1 the force fades with speed, so braking dies out smoothly instead of
    // flipping direction around rest: rate 10 gives 5 at speed 0.5 and the full 10 at speed 3.
    const Vector3 force = Vector3::ClampMagnitude(ForwardOnGround() * s, rate * std::fabs(vz));
    bikeReferences.BikeRb->AddForce(force, ForceMode::Acceleration);
}

void KestrelBikeController::HandleBurnoutAndRotation() {
    const BikeInput& in = bikeInput;
    const bool throttleAndReverse = in.Accelerate > 0 && in.Reverse > 0;
    burnout_.active = throttleAndReverse && frontWheelIsGrounded && rearWheelIsGrounded;
    burnout_.rotating =
        throttleAndReverse && (in.SteeringLeft > 0 || in.SteeringRight > 0) && localBikeVelocity_.magnitude() < 1.0f;
    if (!burnout_.active) return;
    ApplyBrake();
    isApplyingBrake = true;
    if (!burnout_.rotating) {
        // Clearing the fade makes the next spin build up from nothing instead of resuming at its
        // old strength.
        burnout_.fade = 0.0f;
        burnout_.rotationAmount = 0.0f;
        return;
    }
    const float dt = Time::fixedDeltaTime();
    burnout_.rotationDirection = in.SteeringLeft > 0 ? -1.0f : 1.0f;
    burnout_.fade = Mathf::MoveTowards(burnout_.fade, 1.0f, dt * bikeSettings.burnoutSmoothness);
    burnout_.rotationAmount = bikeSettings.burnoutRotationSpeed * dt;
    const Transform& rotator = *bikeReferences.Rotator;
    const float pivot = Vector3::Distance(bikeReferences.FrontWheel->position(), rotator.position());
    // Slides the body sideways against the turn while the rotator yaws, in proportion to its
    // distance from the front wheel. The velocity is overwritten, not added to, so any earlier
    // motion is lost.
    bikeReferences.BikeRb->setVelocity(-rotator.right() * burnout_.rotationDirection * pivot * burnout_.rotationAmount *
                                       burnout_.fade);
}

void KestrelBikeController::ApplyBurnoutRotation() {
    if (!burnout_.rotating) return;
    // rotationAmount is in degrees per physics step, so it is rescaled to the frame: 2 degrees per
    // 0.02 s step becomes 1 degree in a 0.01 s frame.
    const float steps = Mathf::SafeDivide(Time::deltaTime(), Time::fixedDeltaTime());
    bikeReferences.Rotator->Rotate(
        Vector3::up(), steps * burnout_.rotationAmount * burnout_.rotationDirection * burnout_.fade, Space::World);
}

void KestrelBikeController::AddTurning(float direction) {
    const float dt = Time::deltaTime();
    if (bikeSettings.useLerpTurning)
        direction = Mathf::MoveTowards(steerSmoother, direction, dt * bikeSettings.turnLerpSpeed);
    // Stored even without smoothing, since the air steering below and the next call's smoothing
    // start from it.
    steerSmoother = direction;
    Transform& rotator = *bikeReferences.Rotator;
    if (bikeIsGrounded) {
        const float factor = bikeInput.HandBrake > 0 ? bikeSettings.driftTurnFactor : 1.0f;
        const float alpha = direction * currentSteerAngle * Mathf::Deg2Rad;
        // Under 0.01 rad, about 0.6 degrees, counts as straight ahead; a zero angle or wheelbase
        // would otherwise lead to a division by zero.
        if (!std::isfinite(alpha) || std::fabs(alpha) < 0.01f || wheelbase <= 0.00001f) return;
        // With wheelbase 1.4 and 20 degrees the radius is about 3.85; at speed 5 that is 1.3
        // rad/s, or about 1.5 degrees in a 0.02 s frame. A negative v.z reverses the yaw, as it
        // does for a vehicle backing up.
        const float radius = wheelbase / std::tan(alpha);
        const float yaw = factor * (localBikeVelocity_.z / radius) * dt * Mathf::Rad2Deg;
        rotator.Rotate(projectedBikeUp, yaw, Space::World);
    } else if (bikeSettings.canSteerInAir) {
        rotator.Rotate(Vector3::up(), dt * bikeSettings.turnSpeedInAir * steerSmoother, Space::World);
    }
}

}  // namespace Kestrel
