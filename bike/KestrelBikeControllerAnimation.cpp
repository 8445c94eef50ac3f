/*
 * Turns speed, input and ground flags into local rotations of the bike's visual parts, easing
 * steering, lean and pitch toward a target by a share of the remaining angle that grows with frame
 * time. Some results feed back into the ride: currentSteerAngle, set while the handlebars are
 * posed, gives AddTurning its radius, and isDoingWheelie changes the ground frame in
 * calculateSurfaceParams. The wheels' spin follows the brake and burnout flags set by the drive
 * code.
 */
#include "bike/KestrelBikeController.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

// Body animation: the handlebars, the lean, the wheelie pitch and the wheels' spin. Only local
// rotations of the visual transforms move here.

namespace Kestrel {

namespace Mathf = platform::Mathf;
using platform::Quaternion;
namespace Time = platform::Time;
using platform::Transform;
using platform::Vector3;

namespace {

// The rotation about local X alone: keeps x and w, normalised (identity when nothing is left).
Quaternion XPart(Quaternion q) {
    const float len = std::sqrt(q.x * q.x + q.w * q.w);
    // A half turn about an axis square to X leaves x and w at 0, and dividing by that length would
    // give NaN. Otherwise x 0.3 and w 0.4 have length 0.5 and become 0.6 and 0.8.
    if (len <= 1e-6f) return Quaternion::identity();
    return {q.x / len, 0.0f, 0.0f, q.w / len};
}

}  // namespace

void KestrelBikeController::steeringAnimation(float direction) {
    const BikeSettings& st = bikeSettings;
    const float ratio = std::fabs(SpeedRatio(localBikeVelocity_.z, st.maxSpeed));
    currentSteerAngle = st.maxTurnAngle * bikeCurves.SteeringCurve.Evaluate(ratio);
    // The hand brake swings the bars to full lock against the turn, while currentSteerAngle keeps
    // the curve's value for AddTurning. With maxTurnAngle 30 and a curve value of 0.5, direction 1
    // gives 15 degrees, or -30 under the hand brake.
    const float angle = bikeInput.HandBrake > 0 ? -st.maxTurnAngle : currentSteerAngle;
    const Quaternion target = Quaternion::Euler(0.0f, angle * direction, 0.0f);
    Transform& steering = *bikeReferences.BikeSteering;
    steering.setLocalRotation(
        Quaternion::Slerp(steering.localRotation(), target, Time::deltaTime() * st.steeringAnimationSpeed));
}

void KestrelBikeController::leaningAnimation(float direction) {
    const BikeSettings& st = bikeSettings;
    const float dt = Time::deltaTime();
    // Changes by at most 10 a second, so going from -1 to 1 takes 0.2 s and passes through 0,
    // where the lean's sign flips without a jump.
    leanSmoother = Mathf::MoveTowards(leanSmoother, direction, dt * 10.0f);
    const float m = bikeCurves.LeanCurve.Evaluate(SpeedRatio(localBikeVelocity_.magnitude(), st.maxSpeed));
    const float lean = leanSmoother >= 0 ? -st.maxLeanAngle * m : st.maxLeanAngle * m;
    const Quaternion target = Quaternion::Euler(0.0f, 0.0f, std::fabs(leanSmoother) * lean);
    Transform& leanTransform = *bikeReferences.LeanTransform;
    leanTransform.setLocalRotation(
        Quaternion::Slerp(leanTransform.localRotation(), target, dt * st.leaningAnimationSpeed));
    currentLeanAngle_ = lean * std::fabs(leanSmoother);
}

void KestrelBikeController::wheelieAnimation() {
    const BikeSettings& st = bikeSettings;
    const float dt = Time::deltaTime();
    const bool wheelieHeld = bikeInput.Wheelie > 0;
    // A wheelie starts only from a grounded rear wheel and, on gentle ground, lasts after release
    // until the front wheel is down.
    if (wheelieHeld && rearWheelIsGrounded) isDoingWheelie = true;
    if (!wheelieHeld && frontWheelIsGrounded) isDoingWheelie = false;

    const float slopeRear = Vector3::Angle(rear_.groundNormal, Vector3::up());
    const float slopeFront = Vector3::Angle(front_.groundNormal, Vector3::up());
    const float slope = Vector3::Angle(groundNormal, Vector3::up());
    Transform& wheelie = *bikeReferences.WheelieTransform;
    float pitch = wheelie.localEulerAngles().x;
    // An airborne wheel reports world up, so its slope is 0 and only ground under a wheel can
    // cancel the wheelie here.
    if (slopeRear > 20.0f || slopeFront > 20.0f || slope > 20.0f) {
        const bool wasDoingWheelie = isDoingWheelie;
        isDoingWheelie = false;
        const float rate = wasDoingWheelie ? st.alignRotatorSpeed_Ground : st.wheelieAnimationSpeed;
        pitch = Mathf::LerpAngle(pitch, 0.0f, dt * rate);
    } else if (isDoingWheelie) {
        pitch = Mathf::LerpAngle(pitch, wheelieHeld ? -st.maxWheelieAngle : 0.0f, dt * st.wheelieAnimationSpeed);
    } else {
        pitch = Mathf::LerpAngle(pitch, 0.0f, dt * st.wheelieAnimationSpeed);
    }
    wheelie.setLocalRotation(Quaternion::Euler(pitch, 0.0f, 0.0f));
}

void KestrelBikeController::tireAnimation() {
    const BikeReferences& r = bikeReferences;
    const float dt = Time::deltaTime();
    const float vz = localBikeVelocity_.z;
    auto spin = [&](float speed, float radius) { return radius > 0.0f ? speed / radius * dt * Mathf::Rad2Deg : 0.0f; };
    const float front = isApplyingBrake ? 0.0f : spin(vz, bikeGeometry.FrontWheelRadius);
    SpinWheel(*r.FrontWheel, *r.FrontWheelParent, front);

    float rear = (isApplyingHandBrake || isApplyingBrake) ? 0.0f : spin(vz, bikeGeometry.RearWheelRadius);
    // A burnout also sets isApplyingBrake, which has just zeroed the rear spin, so this override
    // must come after it.
    if (burnout_.active && std::fabs(vz) < 1.0f) rear = spin(bikeSettings.maxSpeed, bikeGeometry.RearWheelRadius);
    SpinWheel(*r.RearWheel, *r.RearWheelParent, rear);
}

void KestrelBikeController::SpinWheel(Transform& wheel, const Transform& mount, float degrees) {
    wheel.RotateAround(wheel.position(), mount.right(), degrees);
    // Drops any turn about Y or Z that the world-space rotation leaves behind, so the wheel keeps
    // rolling square to its mount.
    wheel.setLocalRotation(XPart(wheel.localRotation()));
}

}  // namespace Kestrel
