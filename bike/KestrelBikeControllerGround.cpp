/*
 * Finds the ground under each wheel, builds a forward and up frame from it, turns the rotator to
 * that frame and holds the body up with a spring. MeasureWheelRays must have set the ray lengths
 * first. PlaceWheelOnGround then supplies hits and flags, from which calculateSurfaceParams makes
 * the frame and calculateSuspensionParams the compression. AlignRotator and AddSuspension consume
 * those results, so stale values there would turn or push the bike by an earlier contact.
 */
#include "bike/KestrelBikeController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

// Ground contact and suspension: the wheel rays, the ground frame the rotator follows, gravity and the
// spring-damper that carries the body.

namespace Kestrel {

using platform::ForceMode;
namespace Mathf = platform::Mathf;
using platform::Quaternion;
namespace Time = platform::Time;
using platform::Transform;
using platform::Vector3;

namespace {

// Ray length of a wheel: radius + radius / cos(angle); not usable at 90 degrees or more, or radius 0.
float RayLength(float radius, float angleDeg) { return radius + radius / std::cos(angleDeg * Mathf::Deg2Rad); }
// Past 90 degrees the cosine is negative: radius 0.3 at 120 degrees gives 0.3 - 0.6 = -0.3, which
// is rejected, as are infinity and NaN.
bool Usable(float rayLength) { return std::isfinite(rayLength) && rayLength > 0.0f; }

// The heading in the air: the nose along the plane of n. A nose straight along n has none there, and a
// rotator held for want of one would never turn back (the bike stood on its tail for good); the side the
// bike's top faces tells which way it came from instead.
Vector3 AirForward(const Transform& rotator, Vector3 n) {
    const Vector3 f = Vector3::Normalize(Vector3::ProjectOnPlane(rotator.forward(), n));
    if (f != Vector3::zero()) return f;
    // With the nose pointing up the bike's top faces backwards, so its direction is negated; with
    // the nose down the top already faces forwards.
    const float away = Vector3::Dot(rotator.forward(), n) > 0.0f ? -1.0f : 1.0f;
    return Vector3::Normalize(Vector3::ProjectOnPlane(rotator.up(), n) * away);
}

}  // namespace

void KestrelBikeController::MeasureWheelRays() {
    // Radius 0.3 at 30 degrees gives 0.3 + 0.3 / 0.866, about 0.646. The lengths are stored, so a
    // change of radius or angle takes effect only when this runs again.
    front_.rayLength = RayLength(bikeGeometry.FrontWheelRadius, bikeGeometry.FrontWheelAngle);
    rear_.rayLength = RayLength(bikeGeometry.RearWheelRadius, bikeGeometry.RearWheelAngle);
    front_.rayUsable = Usable(front_.rayLength);
    rear_.rayUsable = Usable(rear_.rayLength);
    if (!front_.rayUsable)
        platform::Log::Warning(
            "Front wheel radius or angle gives no usable ray, the front wheel never touches the ground");
    if (!rear_.rayUsable)
        platform::Log::Warning(
            "Rear wheel radius or angle gives no usable ray, the rear wheel never touches the ground");
}

Vector3 KestrelBikeController::RotateVector(Vector3 originalVector, Vector3 axis, float degree) const {
    return Quaternion::AngleAxis(degree, axis) * originalVector;
}

void KestrelBikeController::reduceSurfaceNormalDownVelocity(float factor) {
    platform::Rigidbody& rb = *bikeReferences.BikeRb;
    const Vector3 v = rb.velocity();
    const Vector3 along = Vector3::Project(v, projectedBikeUp);
    // Removes a share of the velocity along the bike's up axis, in either direction, and leaves
    // the speed along the ground alone. Factor 0.8 turns a fall of 5 into 1.
    rb.setVelocity(v - along * factor);
}

void KestrelBikeController::PlaceWheelOnGround(Transform& wheelParent, Transform& wheel, float radius, float wheelAngle,
                                               float maxRaycastDistance, platform::RaycastHit& hit, bool& isGrounded,
                                               Vector3& normal) {
    const Vector3 up = wheelParent.up();
    // Starting one radius above the mount lets the ray still find ground that has come up past the
    // mount.
    const Vector3 origin = wheelParent.position() + up * radius;
    platform::RaycastHit found;
    if (Usable(maxRaycastDistance) &&
        platform::Physics::Raycast(origin, -up, found, maxRaycastDistance, bikeSettings.drivableLayerMask)) {
        // radius + radius / cos(angle) is the ray length: a hit at full length leaves the wheel at the mount.
        (void)wheelAngle;
        // The wheel rises by the unused part of the ray: length 0.646 with a hit at 0.5 lifts it
        // by 0.146.
        wheel.setLocalPosition({0.0f, maxRaycastDistance - found.distance, 0.0f});
        isGrounded = true;
        normal = found.normal;
        hit = found;
        return;
    }
    // With nothing below, the wheel eases back to its mount. The old hit is left in place, so it
    // may be read only while isGrounded is true.
    wheel.setLocalPosition(Vector3::Lerp(wheel.localPosition(), Vector3::zero(), Time::deltaTime() * 20.0f));
    isGrounded = false;
    normal = Vector3::up();
}

void KestrelBikeController::calculateSurfaceParams() {
    const Transform& rotator = *bikeReferences.Rotator;
    // One wheel down is enough to count as grounded, so drive and suspension keep working through
    // a wheelie.
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        groundNormal = Vector3::Normalize(front_.groundNormal + rear_.groundNormal);
    else if (frontWheelIsGrounded)
        groundNormal = front_.groundNormal;
    else if (rearWheelIsGrounded)
        groundNormal = rear_.groundNormal;
    else
        groundNormal = Vector3::up();

    if (bikeIsGrounded) {
        Vector3 f = Vector3::Normalize(bikeReferences.FrontWheel->position() - bikeReferences.RearWheel->position());
        // Removes the sideways part of the line between the wheels, so the frame pitches with the
        // ground while the heading stays the rotator's.
        f = Vector3::Normalize(Vector3::ProjectOnPlane(f, rotator.right()));
        projectedBikeForward = f;
        const Vector3 levelRight = Vector3::Normalize(Vector3::ProjectOnPlane(rotator.right(), Vector3::up()));
        // Flattening the normal against a level right axis drops the sideways tilt: a slope across
        // the bike does not roll it, while a slope along it still pitches it. The next projection
        // makes up square to forward again.
        Vector3 u = Vector3::Normalize(Vector3::ProjectOnPlane(groundNormal, levelRight));
        projectedBikeUp = Vector3::Normalize(Vector3::ProjectOnPlane(u, f));
    }

    // Must follow the grounded case because it replaces it: during a wheelie with the rear wheel
    // down, the frame is kept level whatever the wheels' line says.
    if (rearWheelIsGrounded && isDoingWheelie) {
        projectedBikeForward = Vector3::Normalize(Vector3::ProjectOnPlane(rotator.forward(), Vector3::up()));
        projectedBikeUp = Vector3::up();
    } else if (!bikeIsGrounded) {
        projectedBikeForward = AirForward(rotator, groundNormal);
        projectedBikeUp = groundNormal;
    }

    // Compares with the previous call so each event fires once per change, after the new frame is
    // complete; wasGrounded is updated only afterwards.
    if (bikeIsGrounded != wasGrounded) {
        if (bikeIsGrounded)
            bikeEvents.OnGrounded.Invoke();
        else
            bikeEvents.OnTakeOff.Invoke();
    }
    wasGrounded = bikeIsGrounded;
}

void KestrelBikeController::AlignRotator(Transform& rotator, Vector3 projectedForward, Vector3 projectedUp) {
    const Vector3 forward = RotateVector(projectedForward, -rotator.right(), projectedForwardOffsetAngle);
    // A degenerate frame (wheels at one point, no up, forward along up) holds the rotator this frame.
    if (Vector3::Normalize(forward) == Vector3::zero() || Vector3::Normalize(projectedUp) == Vector3::zero() ||
        Vector3::Cross(forward, projectedUp).sqrMagnitude() < 1e-12f)
        return;
    const Quaternion target = Quaternion::LookRotation(forward, projectedUp);
    float rate = bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air;
    // A suspension pressed past its limit overrides both rates: 50 times a 0.02 s frame is 1, a
    // full turn to the target at once.
    if (compression_Total > bikeSuspension.MaxCompression) rate = 50.0f;
    rotator.setRotation(Quaternion::Slerp(rotator.rotation(), target, rate * Time::deltaTime()));
}

void KestrelBikeController::AddGravity() {
    bikeReferences.BikeRb->AddForce(Vector3::down() * bikeSettings.gravity, ForceMode::Acceleration);
}

void KestrelBikeController::calculateSuspensionParams() {
    auto compression = [](bool grounded, float rayLength, float hitDistance) {
        // An airborne wheel counts as 0 because its stored hit is old, so landing on one wheel
        // gives half that wheel's compression in total.
        if (!grounded || !(rayLength > 0.0f)) return 0.0f;
        // The share of the ray the ground has taken up: length 0.646 with a hit at 0.5 gives about
        // 0.23.
        return Mathf::Clamp((rayLength - hitDistance) / rayLength, 0.0f, 1.0f);
    };
    front_.compression = compression(frontWheelIsGrounded, front_.rayLength, front_.hit.distance);
    rear_.compression = compression(rearWheelIsGrounded, rear_.rayLength, rear_.hit.distance);
    compression_Total = Mathf::Clamp((front_.compression + rear_.compression) * 0.5f, 0.0f, 1.0f);
    const float cf = std::cos(bikeGeometry.FrontWheelAngle * Mathf::Deg2Rad);
    const float cr = std::cos(bikeGeometry.RearWheelAngle * Mathf::Deg2Rad);
    compressionForSnap = (cr * rear_.compression + cf * front_.compression) * 0.5f;
    const float reach =
        (cr * (rear_.rayUsable ? rear_.rayLength : 0.0f) + cf * (front_.rayUsable ? front_.rayLength : 0.0f)) * 0.5f;
    // How far the body sits below the allowed compression. With both angles 0, rays of 0.6,
    // compression 0.5 and a limit of 0.3, it is 0.6 * 0.2 = 0.12. AddSuspension uses it only when
    // the limit is passed, where it is positive.
    snapDistance = reach * (compressionForSnap - bikeSuspension.MaxCompression);
}

void KestrelBikeController::AddSuspension() {
    const BikeReferences& r = bikeReferences;
    platform::Rigidbody& rb = *r.BikeRb;
    // With the front wheel alone on the ground the push stays along world up.
    Vector3 n = Vector3::up();
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        n = groundNormal;
    else if (rearWheelIsGrounded)
        n = rear_.hit.normal;

    const Vector3 mountLine = Vector3::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position());
    const float upSign = Vector3::Dot(r.Rotator->up(), transform().up());
    const Vector3 s = upSign > 0.0f ? Vector3::up() : (upSign < 0.0f ? Vector3::down() : Vector3::zero());
    const Vector3 side = Vector3::Normalize(Vector3::Cross(mountLine, s));
    // Takes the sideways part out of the push, so a slope across the bike does not shove it aside.
    // The sign of side makes no difference; a zero side, as with a vertical mount line, leaves the
    // normal unprojected.
    n = side == Vector3::zero() ? Vector3::Normalize(n) : Vector3::Normalize(Vector3::ProjectOnPlane(n, side));

    const float dt = Time::fixedDeltaTime();
    const float v = Vector3::Dot(n, rb.velocity());
    float damping = 0.0f;
    if (compression_Total >= 0.05f) {
        // The damper may at most cancel the velocity along n in one step, or it would throw the
        // body back the other way. At v 2 and a 0.02 s step the limit is 100, so DamperForce 10
        // gives 20 unclamped.
        const float limit = std::fabs(v) / dt;
        damping = Mathf::Clamp(v * bikeSuspension.DamperForce, -limit, limit);
    }
    // For example, SpringForce 200, compression 0.2 and groundStickFactor 0.25 give 200 * 0.15 =
    // 30, less a damping of 20, which leaves 10.
    const float spring =
        bikeSuspension.SpringForce * (compression_Total - bikeSuspension.groundStickFactor * compression_Total) -
        damping;
    const Vector3 force = n * spring;
    if (!bikeIsGrounded) return;

    if (compressionForSnap > bikeSuspension.MaxCompression) {
        // Lifts the body and cuts its vertical speed once per bottoming out. The flag clears only
        // when compression is back within the limit, so the lift is not repeated on every step.
        if (!bikeSnappedToGround) {
            rb.MovePosition(rb.position() + projectedBikeUp * snapDistance);
            reduceSurfaceNormalDownVelocity(0.8f);
            bikeSnappedToGround = true;
        }
    } else {
        bikeSnappedToGround = false;
    }

    const float roll = r.LeanTransform->localEulerAngles().z;
    // Leaning weakens the push: 40 degrees leaves about 0.77 of it. The cosine gives the same
    // result if the angle reads as 320.
    const float k = std::cos(std::fabs(roll) * Mathf::Deg2Rad);
    rb.AddForce(force * k, ForceMode::Acceleration);
}

}  // namespace Kestrel
