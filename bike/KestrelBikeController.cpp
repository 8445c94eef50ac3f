/*
 * Sets up a bike's effects and wheel measurements, then drives its frame and physics steps.
 * FixedUpdate samples the velocity and runs the force steps, while Update handles wheel contact,
 * heading, steering, body animation and effects. The two share member state: Update passes the
 * contact records and grounded flags to be filled in, and the velocity sampled in FixedUpdate is
 * what other components read. Controls given to provideInput stay in bikeInput between calls.
 */
#include "bike/KestrelBikeController.h"

#include "bike/SkidmarkController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

// The component's life and the order of its work each frame and each physics step. The steps live
// beside it: ground contact and suspension, drive and turning, body animation, gears and slip.

namespace Kestrel {

using platform::Vector3;

// ---- Lifecycle ----

void KestrelBikeController::Awake() {
    CreateSkidmarks();
    CreateTireSmoke();
}

// A missing template or component costs only a warning. skidmarkController_ then stays null, so
// code using it has to check.
void KestrelBikeController::CreateSkidmarks() {
    const platform::ObjectTemplate* tpl = bikeReferences.skidmarksPrefab;
    if (!tpl) {
        platform::Log::Warning("No Skidmarks Prefab has been assigned");
        return;
    }
    platform::GameObject& marks = scene().Instantiate(*tpl);
    skidmarkController_ = marks.GetComponent<SkidmarkController>();
    if (!skidmarkController_) platform::Log::Warning("No Skidmarks Controller found in the prefab");
    // Kept beside the raw pointer so that OnDestroy can tell whether the marks still exist before
    // touching them.
    if (skidmarkController_) skidmarksAlive_ = skidmarkController_->lifetime();
}

// The weak pointer is tested first because the raw pointer may dangle once the marks are gone. It
// also counts as expired when no marks were made, so a null controller is not dereferenced.
void KestrelBikeController::OnDestroy() {
    // A bike made and destroyed again and again (a menu's carousel) would leave a ring of marks each time.
    if (skidmarksAlive_.expired() || skidmarkController_->isDestroyed()) return;
    scene().Destroy(skidmarkController_->gameObject());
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
    // The body's built-in gravity is off because FixedUpdate applies the bike's own through
    // AddGravity; with both, it would be pulled twice.
    r.BikeRb->useGravity = false;
    wasGrounded = bikeIsGrounded;
    // Has to precede the first Update, which passes these ray lengths to PlaceWheelOnGround.
    MeasureWheelRays();

    wheelbase = Vector3::Distance(r.FrontWheel->position(), r.RearWheel->position());
    projectedBikeForward = r.Rotator->forward();
    projectedBikeUp = r.Rotator->up();
    const Vector3 mountLine = Vector3::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position());
    // Zero when the line between the wheel mounts runs along the rotator's forward. A front mount
    // 0.1 higher over a distance of 1.4 gives about 4 degrees.
    projectedForwardOffsetAngle = Vector3::Angle(r.Rotator->forward(), mountLine);

    if (skidmarkController_) skidmarkController_->SkidmarkWidth = bikeGeometry.RearWheelWidth;
}

void KestrelBikeController::Update() {
    BikeReferences& r = bikeReferences;
    PlaceWheelOnGround(*r.FrontWheelParent, *r.FrontWheel, bikeGeometry.FrontWheelRadius, bikeGeometry.FrontWheelAngle,
                       front_.rayLength, front_.hit, frontWheelIsGrounded, front_.groundNormal);
    PlaceWheelOnGround(*r.RearWheelParent, *r.RearWheel, bikeGeometry.RearWheelRadius, bikeGeometry.RearWheelAngle,
                       rear_.rayLength, rear_.hit, rearWheelIsGrounded, rear_.groundNormal);
    calculateSurfaceParams();
    AlignRotator(*r.Rotator, projectedBikeForward, projectedBikeUp);

    CurrentSteerInput_ = 0;
    // Any positive value counts as full steering, so 0.2 turns like 1. Left gives -1, right gives
    // 1, and both together cancel to 0.
    if (bikeInput.SteeringLeft > 0) CurrentSteerInput_ = -1;
    if (bikeInput.SteeringRight > 0) CurrentSteerInput_ += 1;
    const float steer = float(CurrentSteerInput_);

    steeringAnimation(steer);
    AddTurning(steer);
    // Without steering the lean is sent back to level even in the air. Steering in the air without
    // canLeanInAir calls neither branch.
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
    // Taken before this step's forces, and in the rotator's frame because the body's own rotation
    // does not carry the heading.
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
    // Filled by position, so the argument order has to match the members of BikeInput.
    bikeInput = {accelerate, reverse, handBrake, steerLeft, steerRight, wheelie};
}

void KestrelBikeController::StartBike() {
    canAccelerate = true;
    canTurn = true;
    if (bikeAudio.engineSound) bikeAudio.engineSound->mute = false;
}

// Only withdraws permission to accelerate and turn; the body's velocity is not touched here.
void KestrelBikeController::StopBike() {
    canAccelerate = false;
    canTurn = false;
    if (bikeAudio.engineSound) bikeAudio.engineSound->mute = true;
}

float KestrelBikeController::SpeedRatio(float speed, float maxSpeedValue) const {
    return platform::Mathf::SafeDivide(speed, maxSpeedValue);
}

}  // namespace Kestrel
