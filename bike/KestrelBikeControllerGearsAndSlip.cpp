/*
 * Works out the gear and each wheel's slip from speed and the drive flags, then passes them on to
 * sounds, marks and smoke. UpdateGearShift hands a changed gear to setCurrntGearProperty, which
 * may start the shiftingGear coroutine and so suspend HandleAccelerationAndReverse.
 * CalculateWheelSlips has to run before the skidmark, smoke and skid sound updates for them to see
 * fresh values. Audio sources, the skidmark controller and the smoke may be null, and the steps
 * that need them are then skipped.
 */
#include "bike/KestrelBikeController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "bike/SkidmarkController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"
#include "platform/scene/Transform.h"
#include "platform/scene/WaitForSeconds.h"

// Gears and the throttle cut, the engine's pitch and volume, each wheel's slip and what it shows:
// skidmarks, tire smoke and the skid sound.

namespace Kestrel {

namespace Mathf = platform::Mathf;
namespace Time = platform::Time;
using platform::Transform;
using platform::Vector3;

namespace {

// The throttle's pull back to maxSpeed lands a rounding above it (80.00004 for 80); with maxSpeed on a
// gear speed that would flap between two gears, each flap a shift and a throttle cut.
constexpr float kGearSpeedMargin = 0.001f;

}  // namespace

void KestrelBikeController::UpdateGearShift() {
    const float s = localBikeVelocity_.magnitude();
    // Speeds must rise through the list, since the walk ends at the first one not exceeded. With
    // the defaults, speed 100 passes 40 and 80 and gives gear 2. If the first speed is not passed,
    // currentGear keeps its value.
    for (std::size_t i = 0; i < gearSpeeds.size() && s > float(gearSpeeds[i]) + kGearSpeedMargin; ++i)
        currentGear = int(i) + 1;
    if (currentGear != currentGearTemp) setCurrntGearProperty(currentGear);
}

void KestrelBikeController::setCurrntGearProperty(int value) {
    // Recorded before the conditions are tested, so a change made in the air is not announced
    // again on landing.
    currentGearTemp = value;
    platform::AudioSource* shift = bikeAudio.gearShiftSound;
    // A missing sound counts as silent, so the event and the throttle cut still happen without
    // one.
    const bool shiftSilent = !shift || !shift->isPlaying();
    if (bikeInput.Accelerate > 0 && localBikeVelocity_.z > 0 && shiftSilent && bikeIsGrounded) {
        bikeEvents.OnGearChange.Invoke();
        if (shift) shift->Play();
        StartCoroutine(shiftingGear());
    }
    // UpdateEngineSound brings the volume back by 0.01 per call, so the dip from 1 lasts about 50
    // calls under throttle.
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
    // Gear n starts at gearSpeeds[n - 1], so index currentGear is the speed where the next gear
    // begins. In gear 2 with the defaults, speed 100 gives 100 / 120 = 0.83. The last gear is
    // measured against maxSpeed.
    float ratio;
    if (gears == 0 || currentGear == gears)
        ratio = SpeedRatio(s, bikeSettings.maxSpeed);
    else
        ratio = SpeedRatio(s, float(std::max(gearSpeeds[std::size_t(Mathf::Clamp(currentGear, 0, gears - 1))], 0)));
    const float minPitch = bikeAudio.minPitch;
    const float maxPitch = bikeAudio.maxPitch;
    const float target = minPitch + (maxPitch - minPitch) * Mathf::Clamp(ratio, 0.0f, 1.0f);
    const float dt = Time::deltaTime();
    // In the air the pitch holds its last value.
    if (bikeIsGrounded) {
        float pitch = engine->pitch();
        if (bikeInput.Accelerate > 0 && s < 5.0f && (isDoingBurnout_ || isApplyingHandBrake)) {
            pitch = Mathf::MoveTowards(pitch, maxPitch, dt);
            // Mimics a rev limiter: the pitch climbs to within 0.05 of the maximum, drops by 0.2
            // and climbs again.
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
    // Flattened against the ground frame's up, so a tilted mount does not count vertical motion as
    // side slip.
    const Vector3 right = Vector3::Normalize(Vector3::ProjectOnPlane(mount.right(), projectedBikeUp));
    const Vector3 u = bikeReferences.BikeRb->GetPointVelocity(mount.position());
    const float side = Vector3::Dot(right, u);
    // The sign shows the side, positive to the right. Speeds under 0.01 count as no slip.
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
    // A locked wheel with side slip 0.2 gives 0.6. Without side slip it gives exactly 0.5, which
    // is not enough for UpdateTireSmoke.
    const float front = std::fabs((forwardSlip_frontWheel + sideSlip_frontWheel) * 0.5f);
    const float rear = std::fabs((forwardSlip_rearWheel + sideSlip_rearWheel) * 0.5f);
    TotalSlip_frontWheel = s < 1.0f ? 0.0f : front;
    // A burnout keeps its rear slip at standstill, because that wheel spins while the bike is
    // held.
    TotalSlip_rearWheel = (s < 1.0f && !isDoingBurnout_) ? 0.0f : rear;
    if (!bikeIsGrounded) {
        TotalSlip_frontWheel = 0.0f;
        TotalSlip_rearWheel = 0.0f;
    }
}

void KestrelBikeController::UpdateSkidmarks() {
    if (!skidmarkController_) return;
    // The returned index goes back in on the next call, continuing the same strip. Off the ground
    // it becomes -1, so the index from before take-off is not reused after landing.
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
    // The worse wheel sets the volume; below 0.1 the sound is muted.
    const float m = std::fmax(TotalSlip_frontWheel, TotalSlip_rearWheel);
    skid->mute = m < 0.1f;
    skid->setVolume(m);
}

}  // namespace Kestrel
