#include "bike/KestrelBikeController.h"

#include <cmath>

#include "bike/SkidmarkController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WaitForSeconds.h"

namespace Kestrel {

using platform::ForceMode;
namespace Mathf = platform::Mathf;
using platform::Quaternion;
using platform::Space;
using platform::Time;
using platform::Transform;
using platform::Vector3;

namespace {

// Ray length of a wheel: radius + radius / cos(angle); not usable at 90 degrees or more, or radius 0.
float RayLength(float radius, float angleDeg) { return radius + radius / std::cos(angleDeg * Mathf::Deg2Rad); }
bool Usable(float rayLength) { return std::isfinite(rayLength) && rayLength > 0.0f; }

// The rotation about local X alone: keeps x and w, normalised (identity when nothing is left).
Quaternion XPart(Quaternion q) {
    const float len = std::sqrt(q.x * q.x + q.w * q.w);
    if (len <= 1e-6f) return Quaternion::identity();
    return {q.x / len, 0.0f, 0.0f, q.w / len};
}

}  // namespace

// ---- Lifecycle ----

void KestrelBikeController::Awake() {
    CreateSkidmarks();
    CreateTireSmoke();
}

void KestrelBikeController::CreateSkidmarks() {
    const platform::ObjectTemplate* tpl = bikeReferences.skidmarksPrefab;
    if (!tpl) {
        platform::Log::Warning("No Skidmarks Prefab has been assigned");
        return;
    }
    platform::GameObject& marks = scene().Instantiate(*tpl);
    skidmarkController_ = marks.GetComponent<SkidmarkController>();
    if (!skidmarkController_) platform::Log::Warning("No Skidmarks Controller found in the prefab");
}

void KestrelBikeController::CreateTireSmoke() {
    const platform::ObjectTemplate* tpl = bikeReferences.tireSmokePrefab;
    if (!tpl) {
        platform::Log::Warning("No Tire Smoke Prefab has been assigned");
        return;
    }
    platform::GameObject& smoke = scene().Instantiate(*tpl, bikeReferences.RearWheel);
    smoke.transform().setLocalPosition({0.0f, bikeGeometry.RearWheelRadius, 0.0f});
    tireSmoke_ps = smoke.GetComponent<platform::ParticleSystem>();
    if (tireSmoke_ps)
        tireSmoke_ps->Stop();
    else
        platform::Log::Warning("No ParticleSystem found in the Tire Smoke prefab");
}

void KestrelBikeController::Start() {
    BikeReferences& r = bikeReferences;
    r.BikeRb->useGravity = false;
    wasGrounded = bikeIsGrounded;

    maxFrontRaycastDistance = RayLength(bikeGeometry.FrontWheelRadius, bikeGeometry.FrontWheelAngle);
    maxRearRaycastDistance = RayLength(bikeGeometry.RearWheelRadius, bikeGeometry.RearWheelAngle);
    frontRayUsable = Usable(maxFrontRaycastDistance);
    rearRayUsable = Usable(maxRearRaycastDistance);
    if (!frontRayUsable)
        platform::Log::Warning("Front wheel radius or angle gives no usable ray, the front wheel never touches the ground");
    if (!rearRayUsable)
        platform::Log::Warning("Rear wheel radius or angle gives no usable ray, the rear wheel never touches the ground");

    wheelbase = Vector3::Distance(r.FrontWheel->position(), r.RearWheel->position());
    projectedBikeForward = r.Rotator->forward();
    projectedBikeUp = r.Rotator->up();
    const Vector3 mountLine = Vector3::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position());
    projectedForwardOffsetAngle = Vector3::Angle(r.Rotator->forward(), mountLine);

    if (skidmarkController_) skidmarkController_->SkidmarkWidth = bikeGeometry.RearWheelWidth;
}

void KestrelBikeController::Update() {
    BikeReferences& r = bikeReferences;
    PlaceWheelOnGround(*r.FrontWheelParent, *r.FrontWheel, bikeGeometry.FrontWheelRadius, bikeGeometry.FrontWheelAngle,
                       maxFrontRaycastDistance, frontWheelHit, frontWheelIsGrounded, groundNormal_front);
    PlaceWheelOnGround(*r.RearWheelParent, *r.RearWheel, bikeGeometry.RearWheelRadius, bikeGeometry.RearWheelAngle,
                       maxRearRaycastDistance, rearWheelHit, rearWheelIsGrounded, groundNormal_rear);
    calculateSurfaceParams();
    AlignRotator(*r.Rotator, projectedBikeForward, projectedBikeUp);

    CurrentSteerInput_ = 0;
    if (bikeInput.SteeringLeft > 0) CurrentSteerInput_ = -1;
    if (bikeInput.SteeringRight > 0) CurrentSteerInput_ += 1;
    const float steer = float(CurrentSteerInput_);

    steeringAnimation(steer);
    AddTurning(steer);
    if (CurrentSteerInput_ == 0)
        leaningAnimation(0.0f);
    else if (bikeIsGrounded || bikeSettings.canLeanInAir)
        leaningAnimation(steer);
    ApplyBurnoutRotation();
    wheelieAnimation();
    tireAnimation();
    UpdateEngineSound();
    CalculateWheelSlips();
    UpdateSkidmarks();
    UpdateTireSmoke();
    UpdateSkidSound();
}

void KestrelBikeController::FixedUpdate() {
    localBikeVelocity_ = bikeReferences.Rotator->InverseTransformDirection(bikeReferences.BikeRb->velocity());
    AddGravity();
    calculateSuspensionParams();
    AddSuspension();
    AddFriction();
    HandleAccelerationAndReverse();
    HandleBurnoutAndRotation();
    UpdateGearShift();
}

// ---- Public operations ----

void KestrelBikeController::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                         float steerRight, float wheelie) {
    bikeInput = {accelerate, reverse, handBrake, steerLeft, steerRight, wheelie};
}

void KestrelBikeController::StartBike() {
    canAccelerate = true;
    canTurn = true;
    if (bikeAudio.engineSound) bikeAudio.engineSound->mute = false;
}

void KestrelBikeController::StopBike() {
    canAccelerate = false;
    canTurn = false;
    if (bikeAudio.engineSound) bikeAudio.engineSound->mute = true;
}

Vector3 KestrelBikeController::RotateVector(Vector3 originalVector, Vector3 axis, float degree) const {
    return Quaternion::AngleAxis(degree, axis) * originalVector;
}

void KestrelBikeController::reduceSurfaceNormalDownVelocity(float factor) {
    platform::Rigidbody& rb = *bikeReferences.BikeRb;
    const Vector3 v = rb.velocity();
    const Vector3 along = Vector3::Project(v, projectedBikeUp);
    rb.setVelocity(v - along * factor);
}

// ---- Ground contact and suspension ----

void KestrelBikeController::PlaceWheelOnGround(Transform& wheelParent, Transform& wheel, float radius, float wheelAngle,
                                               float maxRaycastDistance, platform::RaycastHit& hit, bool& isGrounded,
                                               Vector3& normal) {
    const Vector3 up = wheelParent.up();
    const Vector3 origin = wheelParent.position() + up * radius;
    platform::RaycastHit found;
    if (Usable(maxRaycastDistance) &&
        platform::Physics::Raycast(origin, -up, found, maxRaycastDistance, bikeSettings.drivableLayerMask)) {
        // radius + radius / cos(angle) is the ray length: a hit at full length leaves the wheel at the mount.
        (void)wheelAngle;
        wheel.setLocalPosition({0.0f, maxRaycastDistance - found.distance, 0.0f});
        isGrounded = true;
        normal = found.normal;
        hit = found;
        return;
    }
    wheel.setLocalPosition(Vector3::Lerp(wheel.localPosition(), Vector3::zero(), Time::deltaTime() * 20.0f));
    isGrounded = false;
    normal = Vector3::up();
}

void KestrelBikeController::calculateSurfaceParams() {
    const Transform& rotator = *bikeReferences.Rotator;
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        groundNormal = Vector3::Normalize(groundNormal_front + groundNormal_rear);
    else if (frontWheelIsGrounded)
        groundNormal = groundNormal_front;
    else if (rearWheelIsGrounded)
        groundNormal = groundNormal_rear;
    else
        groundNormal = Vector3::up();

    if (bikeIsGrounded) {
        Vector3 f = Vector3::Normalize(bikeReferences.FrontWheel->position() - bikeReferences.RearWheel->position());
        f = Vector3::Normalize(Vector3::ProjectOnPlane(f, rotator.right()));
        projectedBikeForward = f;
        const Vector3 levelRight = Vector3::Normalize(Vector3::ProjectOnPlane(rotator.right(), Vector3::up()));
        Vector3 u = Vector3::Normalize(Vector3::ProjectOnPlane(groundNormal, levelRight));
        projectedBikeUp = Vector3::Normalize(Vector3::ProjectOnPlane(u, f));
    }

    if (rearWheelIsGrounded && isDoingWheelie) {
        projectedBikeForward = Vector3::Normalize(Vector3::ProjectOnPlane(rotator.forward(), Vector3::up()));
        projectedBikeUp = Vector3::up();
    } else if (!bikeIsGrounded) {
        projectedBikeForward = Vector3::Normalize(Vector3::ProjectOnPlane(rotator.forward(), groundNormal));
        projectedBikeUp = groundNormal;
    }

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
    if (compression_Total > bikeSuspension.MaxCompression) rate = 50.0f;
    rotator.setRotation(Quaternion::Slerp(rotator.rotation(), target, rate * Time::deltaTime()));
}

void KestrelBikeController::AddGravity() {
    bikeReferences.BikeRb->AddForce(Vector3::down() * bikeSettings.gravity, ForceMode::Acceleration);
}

void KestrelBikeController::calculateSuspensionParams() {
    auto compression = [](bool grounded, float rayLength, float hitDistance) {
        if (!grounded || !(rayLength > 0.0f)) return 0.0f;
        return Mathf::Clamp((rayLength - hitDistance) / rayLength, 0.0f, 1.0f);
    };
    compression_f = compression(frontWheelIsGrounded, maxFrontRaycastDistance, frontWheelHit.distance);
    compression_r = compression(rearWheelIsGrounded, maxRearRaycastDistance, rearWheelHit.distance);
    compression_Total = Mathf::Clamp((compression_f + compression_r) * 0.5f, 0.0f, 1.0f);
    const float cf = std::cos(bikeGeometry.FrontWheelAngle * Mathf::Deg2Rad);
    const float cr = std::cos(bikeGeometry.RearWheelAngle * Mathf::Deg2Rad);
    compressionForSnap = (cr * compression_r + cf * compression_f) * 0.5f;
    const float reach = (cr * (rearRayUsable ? maxRearRaycastDistance : 0.0f) +
                         cf * (frontRayUsable ? maxFrontRaycastDistance : 0.0f)) * 0.5f;
    snapDistance = reach * (compressionForSnap - bikeSuspension.MaxCompression);
}

void KestrelBikeController::AddSuspension() {
    const BikeReferences& r = bikeReferences;
    platform::Rigidbody& rb = *r.BikeRb;
    Vector3 n = Vector3::up();
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        n = groundNormal;
    else if (rearWheelIsGrounded)
        n = rearWheelHit.normal;

    const Vector3 mountLine = Vector3::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position());
    const float upSign = Vector3::Dot(r.Rotator->up(), transform().up());
    const Vector3 s = upSign > 0.0f ? Vector3::up() : (upSign < 0.0f ? Vector3::down() : Vector3::zero());
    const Vector3 side = Vector3::Normalize(Vector3::Cross(mountLine, s));
    n = side == Vector3::zero() ? Vector3::Normalize(n) : Vector3::Normalize(Vector3::ProjectOnPlane(n, side));

    const float dt = Time::fixedDeltaTime();
    const float v = Vector3::Dot(n, rb.velocity());
    float damping = 0.0f;
    if (compression_Total >= 0.05f) {
        const float limit = std::fabs(v) / dt;
        damping = Mathf::Clamp(v * bikeSuspension.DamperForce, -limit, limit);
    }
    const float spring =
        bikeSuspension.SpringForce * (compression_Total - bikeSuspension.groundStickFactor * compression_Total) - damping;
    const Vector3 force = n * spring;
    if (!bikeIsGrounded) return;

    if (compressionForSnap > bikeSuspension.MaxCompression) {
        if (!bikeSnappedToGround) {
            rb.MovePosition(rb.position() + projectedBikeUp * snapDistance);
            reduceSurfaceNormalDownVelocity(0.8f);
            bikeSnappedToGround = true;
        }
    } else {
        bikeSnappedToGround = false;
    }

    const float roll = r.LeanTransform->localEulerAngles().z;
    const float k = std::cos(std::fabs(roll) * Mathf::Deg2Rad);
    rb.AddForce(force * k, ForceMode::Acceleration);
}

// ---- Drive, braking and turning ----

Vector3 KestrelBikeController::ForwardOnGround() const {
    return Vector3::ProjectOnPlane(projectedBikeForward, groundNormal);
}

float KestrelBikeController::SpeedRatio(float speed, float maxSpeedValue) const {
    return Mathf::SafeDivide(speed, maxSpeedValue);
}

void KestrelBikeController::AddFriction() {
    if (!bikeIsGrounded || isBournoutRotating) return;
    const Vector3 v = localBikeVelocity_;
    const float factor = bikeInput.HandBrake > 0 ? bikeSettings.driftFrictionFactor : 1.0f;
    const float grip = bikeCurves.FrictionCurve.Evaluate(std::fabs(SpeedRatio(v.x, bikeSettings.maxSpeed)));
    const float a = Mathf::SafeDivide(-(v.x * bikeSettings.frictionCoefficient), Time::fixedDeltaTime()) * grip;
    bikeReferences.BikeRb->AddForceAtPosition(bikeReferences.Rotator->right() * a * factor, transform().position(),
                                              ForceMode::Acceleration);
}

void KestrelBikeController::HandleAccelerationAndReverse() {
    if (!bikeIsGrounded || !canAccelerate || isDoingBurnout_) return;
    const BikeSettings& st = bikeSettings;
    const Vector3 v = localBikeVelocity_;
    const float dt = Time::fixedDeltaTime();
    float a = 0.0f;
    if (bikeInput.HandBrake > 0) {
        isApplyingHandBrake = true;
        a = v.z >= 0 ? -st.handBrakeDeceleration : st.handBrakeDeceleration;
    } else {
        isApplyingHandBrake = false;
        if (bikeInput.Accelerate > 0 && v.z >= 0) {
            const float curve = bikeCurves.AccelerationCurve.Evaluate(SpeedRatio(v.magnitude(), st.maxSpeed));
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
            a = std::fmax(-(st.reverseAcceleration * bikeInput.Reverse) * curve,
                          Mathf::SafeDivide(-(v.z + st.reverseMaxSpeed), dt));
            isApplyingBrake = false;
        } else {
            AddRollingResistance();
            isApplyingBrake = false;
        }
    }
    if (isApplyingHandBrake) {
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
    const Vector3 force = Vector3::ClampMagnitude(ForwardOnGround() * s, rate * std::fabs(vz));
    bikeReferences.BikeRb->AddForce(force, ForceMode::Acceleration);
}

void KestrelBikeController::HandleBurnoutAndRotation() {
    const BikeInput& in = bikeInput;
    const bool throttleAndReverse = in.Accelerate > 0 && in.Reverse > 0;
    isDoingBurnout_ = throttleAndReverse && frontWheelIsGrounded && rearWheelIsGrounded;
    isBournoutRotating = throttleAndReverse && (in.SteeringLeft > 0 || in.SteeringRight > 0) &&
                         localBikeVelocity_.magnitude() < 1.0f;
    if (!isDoingBurnout_) return;
    ApplyBrake();
    isApplyingBrake = true;
    if (!isBournoutRotating) {
        burnoutLerp = 0.0f;
        rotationAmount = 0.0f;
        return;
    }
    const float dt = Time::fixedDeltaTime();
    rotationDirection = in.SteeringLeft > 0 ? -1.0f : 1.0f;
    burnoutLerp = Mathf::MoveTowards(burnoutLerp, 1.0f, dt * bikeSettings.burnoutSmoothness);
    rotationAmount = bikeSettings.burnoutRotationSpeed * dt;
    const Transform& rotator = *bikeReferences.Rotator;
    const float pivot = Vector3::Distance(bikeReferences.FrontWheel->position(), rotator.position());
    bikeReferences.BikeRb->setVelocity(-rotator.right() * rotationDirection * pivot * rotationAmount * burnoutLerp);
}

void KestrelBikeController::ApplyBurnoutRotation() {
    if (!isBournoutRotating) return;
    const float steps = Mathf::SafeDivide(Time::deltaTime(), Time::fixedDeltaTime());
    bikeReferences.Rotator->Rotate(Vector3::up(), steps * rotationAmount * rotationDirection * burnoutLerp, Space::World);
}

void KestrelBikeController::AddTurning(float direction) {
    const float dt = Time::deltaTime();
    if (bikeSettings.useLerpTurning) direction = Mathf::MoveTowards(steerSmoother, direction, dt * bikeSettings.turnLerpSpeed);
    steerSmoother = direction;
    Transform& rotator = *bikeReferences.Rotator;
    if (bikeIsGrounded) {
        const float factor = bikeInput.HandBrake > 0 ? bikeSettings.driftTurnFactor : 1.0f;
        const float alpha = direction * currentSteerAngle * Mathf::Deg2Rad;
        if (!std::isfinite(alpha) || std::fabs(alpha) < 0.01f || wheelbase <= 0.00001f) return;
        const float radius = wheelbase / std::tan(alpha);
        const float yaw = factor * (localBikeVelocity_.z / radius) * dt * Mathf::Rad2Deg;
        rotator.Rotate(projectedBikeUp, yaw, Space::World);
    } else if (bikeSettings.canSteerInAir) {
        rotator.Rotate(Vector3::up(), dt * bikeSettings.turnSpeedInAir * steerSmoother, Space::World);
    }
}

// ---- Body animation ----

void KestrelBikeController::steeringAnimation(float direction) {
    const BikeSettings& st = bikeSettings;
    const float ratio = std::fabs(SpeedRatio(localBikeVelocity_.z, st.maxSpeed));
    currentSteerAngle = st.maxTurnAngle * bikeCurves.SteeringCurve.Evaluate(ratio);
    const float angle = bikeInput.HandBrake > 0 ? -st.maxTurnAngle : currentSteerAngle;
    const Quaternion target = Quaternion::Euler(0.0f, angle * direction, 0.0f);
    Transform& steering = *bikeReferences.BikeSteering;
    steering.setLocalRotation(
        Quaternion::Slerp(steering.localRotation(), target, Time::deltaTime() * st.steeringAnimationSpeed));
}

void KestrelBikeController::leaningAnimation(float direction) {
    const BikeSettings& st = bikeSettings;
    const float dt = Time::deltaTime();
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
    if (wheelieHeld && rearWheelIsGrounded) isDoingWheelie = true;
    if (!wheelieHeld && frontWheelIsGrounded) isDoingWheelie = false;

    const float slopeRear = Vector3::Angle(groundNormal_rear, Vector3::up());
    const float slopeFront = Vector3::Angle(groundNormal_front, Vector3::up());
    const float slope = Vector3::Angle(groundNormal, Vector3::up());
    Transform& wheelie = *bikeReferences.WheelieTransform;
    float pitch = wheelie.localEulerAngles().x;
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
    auto spin = [&](float speed, float radius) {
        return radius > 0.0f ? speed / radius * dt * Mathf::Rad2Deg : 0.0f;
    };
    const float front = isApplyingBrake ? 0.0f : spin(vz, bikeGeometry.FrontWheelRadius);
    SpinWheel(*r.FrontWheel, *r.FrontWheelParent, front);

    float rear = (isApplyingHandBrake || isApplyingBrake) ? 0.0f : spin(vz, bikeGeometry.RearWheelRadius);
    if (isDoingBurnout_ && std::fabs(vz) < 1.0f) rear = spin(bikeSettings.maxSpeed, bikeGeometry.RearWheelRadius);
    SpinWheel(*r.RearWheel, *r.RearWheelParent, rear);
}

void KestrelBikeController::SpinWheel(Transform& wheel, const Transform& mount, float degrees) {
    wheel.RotateAround(wheel.position(), mount.right(), degrees);
    wheel.setLocalRotation(XPart(wheel.localRotation()));
}

// ---- Gears, engine sound and slip ----

void KestrelBikeController::UpdateGearShift() {
    const float s = localBikeVelocity_.magnitude();
    for (std::size_t i = 0; i < gearSpeeds.size() && s > float(gearSpeeds[i]); ++i) currentGear = int(i) + 1;
    if (currentGear != currentGearTemp) setCurrntGearProperty(currentGear);
}

void KestrelBikeController::setCurrntGearProperty(int value) {
    currentGearTemp = value;
    platform::AudioSource* shift = bikeAudio.gearShiftSound;
    const bool shiftSilent = !shift || !shift->isPlaying();
    if (bikeInput.Accelerate > 0 && localBikeVelocity_.z > 0 && shiftSilent && bikeIsGrounded) {
        bikeEvents.OnGearChange.Invoke();
        if (shift) shift->Play();
        StartCoroutine(shiftingGear());
    }
    if (bikeAudio.engineSound) bikeAudio.engineSound->setVolume(0.5f);
}

platform::Routine KestrelBikeController::shiftingGear() {
    canAccelerate = false;
    co_await platform::WaitForSeconds(0.3f);
    canAccelerate = true;
}

void KestrelBikeController::UpdateEngineSound() {
    platform::AudioSource* engine = bikeAudio.engineSound;
    if (!engine) return;
    const float s = localBikeVelocity_.magnitude();
    const int gears = int(gearSpeeds.size());
    float ratio;
    if (gears == 0 || currentGear == gears)
        ratio = SpeedRatio(s, bikeSettings.maxSpeed);
    else
        ratio = SpeedRatio(s, float(std::max(gearSpeeds[std::size_t(Mathf::Clamp(currentGear, 0, gears - 1))], 0)));
    const float minPitch = bikeAudio.minPitch;
    const float maxPitch = bikeAudio.maxPitch;
    const float target = minPitch + (maxPitch - minPitch) * Mathf::Clamp(ratio, 0.0f, 1.0f);
    const float dt = Time::deltaTime();
    if (bikeIsGrounded) {
        float pitch = engine->pitch();
        if (bikeInput.Accelerate > 0 && s < 5.0f && (isDoingBurnout_ || isApplyingHandBrake)) {
            pitch = Mathf::MoveTowards(pitch, maxPitch, dt);
            if (pitch > maxPitch - 0.05f) pitch -= 0.2f;
        } else {
            pitch = Mathf::MoveTowards(pitch, target, dt * 3.0f);
        }
        engine->setPitch(pitch);
    }
    const float volumeTarget = (bikeInput.Accelerate > 0 || bikeInput.Reverse > 0) ? 1.0f : 0.5f;
    engine->setVolume(Mathf::MoveTowards(engine->volume(), volumeTarget, 0.01f));
}

float KestrelBikeController::SideSlip(const Transform& mount) const {
    const Vector3 right = Vector3::Normalize(Vector3::ProjectOnPlane(mount.right(), projectedBikeUp));
    const Vector3 u = bikeReferences.BikeRb->GetPointVelocity(mount.position());
    const float side = Vector3::Dot(right, u);
    return std::fabs(side) < 0.01f ? 0.0f : SpeedRatio(side, bikeSettings.maxSpeed);
}

void KestrelBikeController::CalculateWheelSlips() {
    if (isApplyingBrake) {
        forwardSlip_frontWheel = 1.0f;
        forwardSlip_rearWheel = 1.0f;
    } else {
        forwardSlip_frontWheel = 0.0f;
        forwardSlip_rearWheel = (isApplyingHandBrake || isDoingBurnout_) ? 1.0f : 0.0f;
    }
    sideSlip_frontWheel = SideSlip(*bikeReferences.FrontWheelParent);
    sideSlip_rearWheel = SideSlip(*bikeReferences.RearWheelParent);

    const float s = localBikeVelocity_.magnitude();
    const float front = std::fabs((forwardSlip_frontWheel + sideSlip_frontWheel) * 0.5f);
    const float rear = std::fabs((forwardSlip_rearWheel + sideSlip_rearWheel) * 0.5f);
    TotalSlip_frontWheel = s < 1.0f ? 0.0f : front;
    TotalSlip_rearWheel = (s < 1.0f && !isDoingBurnout_) ? 0.0f : rear;
    if (!bikeIsGrounded) {
        TotalSlip_frontWheel = 0.0f;
        TotalSlip_rearWheel = 0.0f;
    }
}

void KestrelBikeController::UpdateSkidmarks() {
    if (!skidmarkController_) return;
    skidmarkIndexFront = frontWheelIsGrounded
                             ? skidmarkController_->AddSkidMark(frontWheelHit.point, groundNormal_front,
                                                                TotalSlip_frontWheel, skidmarkIndexFront)
                             : -1;
    skidmarkIndexRear = rearWheelIsGrounded ? skidmarkController_->AddSkidMark(rearWheelHit.point, groundNormal_rear,
                                                                               TotalSlip_rearWheel, skidmarkIndexRear)
                                            : -1;
}

void KestrelBikeController::UpdateTireSmoke() {
    if (!tireSmoke_ps) return;
    if (TotalSlip_rearWheel > 0.5f)
        tireSmoke_ps->Play();
    else
        tireSmoke_ps->Stop();
}

void KestrelBikeController::UpdateSkidSound() {
    platform::AudioSource* skid = bikeAudio.SkidSound;
    if (!skid) return;
    const float m = std::fmax(TotalSlip_frontWheel, TotalSlip_rearWheel);
    skid->mute = m < 0.1f;
    skid->setVolume(m);
}

// ---- Reflection ----

using K = KestrelBikeController;

void K::BikeInput::Reflect(platform::TypeBuilder<BikeInput>& t) {
    t.Field("Accelerate", &BikeInput::Accelerate)
        .Field("Reverse", &BikeInput::Reverse)
        .Field("HandBrake", &BikeInput::HandBrake)
        .Field("SteeringLeft", &BikeInput::SteeringLeft)
        .Field("SteeringRight", &BikeInput::SteeringRight)
        .Field("Wheelie", &BikeInput::Wheelie);
}

// The rider's targets, the camera controller and the ragdoll activator join when their components exist.
void K::BikeReferences::Reflect(platform::TypeBuilder<BikeReferences>& t) {
    t.Field("Rotator", &BikeReferences::Rotator)
        .Field("WheelieTransform", &BikeReferences::WheelieTransform)
        .Field("LeanTransform", &BikeReferences::LeanTransform)
        .Field("FrontWheelParent", &BikeReferences::FrontWheelParent)
        .Field("RearWheelParent", &BikeReferences::RearWheelParent)
        .Field("FrontWheel", &BikeReferences::FrontWheel)
        .Field("RearWheel", &BikeReferences::RearWheel)
        .Field("BikeSteering", &BikeReferences::BikeSteering)
        .Field("BikeSteeringParent", &BikeReferences::BikeSteeringParent)
        .Field("SteeringMeshes", &BikeReferences::SteeringMeshes)
        .Field("BikeModel", &BikeReferences::BikeModel)
        .Field("BodyMesh", &BikeReferences::BodyMesh)
        .Field("BikeRb", &BikeReferences::BikeRb)
        .Field("collider", &BikeReferences::collider)
        .Field("skidmarksPrefab", &BikeReferences::skidmarksPrefab)
        .Field("tireSmokePrefab", &BikeReferences::tireSmokePrefab);
}

void K::BikeGeometry::Reflect(platform::TypeBuilder<BikeGeometry>& t) {
    t.Field("FrontWheelRadius", &BikeGeometry::FrontWheelRadius)
        .Field("FrontWheelWidth", &BikeGeometry::FrontWheelWidth)
        .Field("RearWheelRadius", &BikeGeometry::RearWheelRadius)
        .Field("RearWheelWidth", &BikeGeometry::RearWheelWidth)
        .Field("FrontWheelAngle", &BikeGeometry::FrontWheelAngle)
        .Field("RearWheelAngle", &BikeGeometry::RearWheelAngle);
}

void K::BikeSuspension::Reflect(platform::TypeBuilder<BikeSuspension>& t) {
    t.Field("SpringForce", &BikeSuspension::SpringForce)
        .Field("DamperForce", &BikeSuspension::DamperForce)
        .Field("groundStickFactor", &BikeSuspension::groundStickFactor)
        .Field("MaxCompression", &BikeSuspension::MaxCompression);
}

void K::BikeSettings::Reflect(platform::TypeBuilder<BikeSettings>& t) {
    using S = BikeSettings;
    t.Field("drivableLayerMask", &S::drivableLayerMask)
        .Field("maxSpeed", &S::maxSpeed)
        .Field("reverseMaxSpeed", &S::reverseMaxSpeed)
        .Field("acceleration", &S::acceleration)
        .Field("reverseAcceleration", &S::reverseAcceleration)
        .Field("deceleration", &S::deceleration)
        .Field("handBrakeDeceleration", &S::handBrakeDeceleration)
        .Field("maxTurnAngle", &S::maxTurnAngle)
        .Field("useLerpTurning", &S::useLerpTurning)
        .Field("turnLerpSpeed", &S::turnLerpSpeed)
        .Field("steeringAnimationSpeed", &S::steeringAnimationSpeed)
        .Field("canSteerInAir", &S::canSteerInAir)
        .Field("canLeanInAir", &S::canLeanInAir)
        .Field("turnSpeedInAir", &S::turnSpeedInAir)
        .Field("maxLeanAngle", &S::maxLeanAngle)
        .Field("leaningAnimationSpeed", &S::leaningAnimationSpeed)
        .Field("frictionCoefficient", &S::frictionCoefficient)
        .Field("driftFrictionFactor", &S::driftFrictionFactor)
        .Field("driftTurnFactor", &S::driftTurnFactor)
        .Field("rollingResistance", &S::rollingResistance)
        .Field("gravity", &S::gravity)
        .Field("burnoutRotationSpeed", &S::burnoutRotationSpeed)
        .Field("burnoutSmoothness", &S::burnoutSmoothness)
        .Field("maxWheelieAngle", &S::maxWheelieAngle)
        .Field("wheelieAnimationSpeed", &S::wheelieAnimationSpeed)
        .Field("alignRotatorSpeed_Ground", &S::alignRotatorSpeed_Ground)
        .Field("alignRotatorSpeed_Air", &S::alignRotatorSpeed_Air);
}

void K::BikeCurves::Reflect(platform::TypeBuilder<BikeCurves>& t) {
    t.Field("AccelerationCurve", &BikeCurves::AccelerationCurve)
        .Field("ReverseAccelerationCurve", &BikeCurves::ReverseAccelerationCurve)
        .Field("SteeringCurve", &BikeCurves::SteeringCurve)
        .Field("FrictionCurve", &BikeCurves::FrictionCurve)
        .Field("LeanCurve", &BikeCurves::LeanCurve);
}

void K::BikeAudio::Reflect(platform::TypeBuilder<BikeAudio>& t) {
    t.Field("engineSound", &BikeAudio::engineSound)
        .Field("gearShiftSound", &BikeAudio::gearShiftSound)
        .Field("minPitch", &BikeAudio::minPitch)
        .Field("maxPitch", &BikeAudio::maxPitch)
        .Field("SkidSound", &BikeAudio::SkidSound);
}

void K::BikeEvents::Reflect(platform::TypeBuilder<BikeEvents>& t) {
    t.Field("OnTakeOff", &BikeEvents::OnTakeOff)
        .Field("OnGrounded", &BikeEvents::OnGrounded)
        .Field("OnGearChange", &BikeEvents::OnGearChange);
}

void K::Reflect(platform::TypeBuilder<K>& t) {
    t.State("bikeInput", &K::bikeInput)
        .Field("bikeReferences", &K::bikeReferences)
        .Field("bikeGeometry", &K::bikeGeometry)
        .Field("bikeSuspension", &K::bikeSuspension)
        .Field("bikeSettings", &K::bikeSettings)
        .Field("bikeCurves", &K::bikeCurves)
        .Field("bikeAudio", &K::bikeAudio)
        .Field("gearSpeeds", &K::gearSpeeds)
        .State("currentGear", &K::currentGear)
        .Field("bikeEvents", &K::bikeEvents)
        .State("maxFrontRaycastDistance", &K::maxFrontRaycastDistance)
        .State("maxRearRaycastDistance", &K::maxRearRaycastDistance)
        .State("wheelbase", &K::wheelbase)
        .State("snapDistance", &K::snapDistance)
        .State("groundNormal", &K::groundNormal)
        .State("groundNormal_front", &K::groundNormal_front)
        .State("groundNormal_rear", &K::groundNormal_rear)
        .State("projectedBikeForward", &K::projectedBikeForward)
        .State("projectedBikeUp", &K::projectedBikeUp)
        .State("projectedForwardOffsetAngle", &K::projectedForwardOffsetAngle)
        .State("bikeIsGrounded", &K::bikeIsGrounded)
        .State("frontWheelIsGrounded", &K::frontWheelIsGrounded)
        .State("rearWheelIsGrounded", &K::rearWheelIsGrounded)
        .State("isDoingWheelie", &K::isDoingWheelie)
        .State("canAccelerate", &K::canAccelerate)
        .State("canTurn", &K::canTurn)
        .State("compression_f", &K::compression_f)
        .State("compression_r", &K::compression_r)
        .State("compression_Total", &K::compression_Total)
        .Property("localBikeVelocity", &K::localBikeVelocity)
        .Property("CurrentSteerInput", &K::CurrentSteerInput)
        .Property("skidmarkController", &K::skidmarkController)
        .State("wasGrounded", &K::wasGrounded)
        .State("bikeSnappedToGround", &K::bikeSnappedToGround)
        .State("compressionForSnap", &K::compressionForSnap)
        .State("isApplyingBrake", &K::isApplyingBrake)
        .State("isApplyingHandBrake", &K::isApplyingHandBrake)
        .State("currentSteerAngle", &K::currentSteerAngle)
        .State("steerSmoother", &K::steerSmoother)
        .Property("isDoingBurnout", &K::isDoingBurnout)
        .State("isBournoutRotating", &K::isBournoutRotating)
        .State("burnoutLerp", &K::burnoutLerp)
        .State("rotationAmount", &K::rotationAmount)
        .State("rotationDirection", &K::rotationDirection)
        .State("leanSmoother", &K::leanSmoother)
        .Property("currentLeanAngle", &K::currentLeanAngle)
        .State("currentGearTemp", &K::currentGearTemp)
        .Property("CurrntGearProperty", &K::CurrntGearProperty)
        .State("forwardSlip_frontWheel", &K::forwardSlip_frontWheel)
        .State("forwardSlip_rearWheel", &K::forwardSlip_rearWheel)
        .State("sideSlip_frontWheel", &K::sideSlip_frontWheel)
        .State("sideSlip_rearWheel", &K::sideSlip_rearWheel)
        .State("TotalSlip_frontWheel", &K::TotalSlip_frontWheel)
        .State("TotalSlip_rearWheel", &K::TotalSlip_rearWheel)
        .State("skidmarkIndexFront", &K::skidmarkIndexFront)
        .State("skidmarkIndexRear", &K::skidmarkIndexRear)
        .Method("StartBike", &K::StartBike)
        .Method("StopBike", &K::StopBike);
}

}  // namespace Kestrel
