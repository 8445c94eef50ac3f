/*
 * Derives the gear and each wheel's slip from the bike's velocity and turns them into sound, smoke
 * and skidmarks. A gear change can start a coroutine that clears canAccelerate, which stops the
 * drive code for a moment. CalculateWheelSlips has to run before the skidmark, smoke and skid
 * sound updates, because they read only the totals it stores in front_ and rear_.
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
    // Stops at the first gear speed not exceeded, so gearSpeeds must be in ascending order. With
    // 20, 40 and 60, a speed of 45 passes two entries and gives gear 2.
    for (std::size_t i = 0; i < gearSpeeds.size() && s > float(gearSpeeds[i]) + kGearSpeedMargin; ++i)
        currentGear = int(i) + 1;
    if (currentGear != gear_.recorded) setCurrntGearProperty(currentGear);
}

void KestrelBikeController::setCurrntGearProperty(int value) {
    // Recorded before the conditions are tested, so a change made off the throttle or in the air
    // is not announced later.
    gear_.recorded = value;
    platform::AudioSource* shift = bikeAudio.gearShiftSound;
    // A missing shift sound counts as silent, so the event and throttle cut still happen. While
    // the clip plays, further changes cause neither.
    const bool shiftSilent = !shift || !shift->isPlaying();
    if (bikeInput.Accelerate > 0 && localBikeVelocity_.z > 0 && shiftSilent && bikeIsGrounded) {
        bikeEvents.OnGearChange.Invoke();
        if (shift) shift->Play();
        StartCoroutine(shiftingGear());
    }
    // Dips the engine at each change; UpdateEngineSound then raises it by 0.01 a call, 50 calls
    // back to full volume under throttle.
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
    // Below the last gear the revs are measured against the speed at which the current gear ends:
    // in gear 1 of 20, 40 and 60 that is 40. A ratio of 0.75 between pitches 1 and 2 gives 1.75.
    // The last gear, or an empty list, uses maxSpeed.
    if (gears == 0 || currentGear == gears)
        ratio = SpeedRatio(s, bikeSettings.maxSpeed);
    else
        ratio = SpeedRatio(s, float(std::max(gearSpeeds[std::size_t(Mathf::Clamp(currentGear, 0, gears - 1))], 0)));
    const float minPitch = bikeAudio.minPitch;
    const float maxPitch = bikeAudio.maxPitch;
    const float target = minPitch + (maxPitch - minPitch) * Mathf::Clamp(ratio, 0.0f, 1.0f);
    const float dt = Time::deltaTime();
    // In the air the pitch holds its last value, while the volume still follows the pedals.
    if (bikeIsGrounded) {
        float pitch = engine->pitch();
        if (bikeInput.Accelerate > 0 && s < 5.0f && (burnout_.active || isApplyingHandBrake)) {
            pitch = Mathf::MoveTowards(pitch, maxPitch, dt);
            // Knocks the pitch back near the top so it climbs again and flutters like a rev
            // limiter: with maxPitch 2 it passes 1.95, drops by 0.2 and rises at 1 a second.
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
    // The velocity at the mount includes the body's rotation, so the two wheels can slip by
    // different amounts in a turn.
    const Vector3 u = bikeReferences.BikeRb->GetPointVelocity(mount.position());
    const float side = Vector3::Dot(right, u);
    return std::fabs(side) < 0.01f ? 0.0f : SpeedRatio(side, bikeSettings.maxSpeed);
}

void KestrelBikeController::CalculateWheelSlips() {
    if (isApplyingBrake) {
        front_.forwardSlip = 1.0f;
        rear_.forwardSlip = 1.0f;
    } else {
        front_.forwardSlip = 0.0f;
        // The hand brake and the burnout lock or spin the rear wheel only, whereas the brake above
        // marks both.
        rear_.forwardSlip = (isApplyingHandBrake || burnout_.active) ? 1.0f : 0.0f;
    }
    front_.sideSlip = SideSlip(*bikeReferences.FrontWheelParent);
    rear_.sideSlip = SideSlip(*bikeReferences.RearWheelParent);

    const float s = localBikeVelocity_.magnitude();
    const float front = std::fabs((front_.forwardSlip + front_.sideSlip) * 0.5f);
    // Averages the two kinds of slip: a locked wheel with side slip 0.2 gives 0.6, and a rolling
    // one 0.1.
    const float rear = std::fabs((rear_.forwardSlip + rear_.sideSlip) * 0.5f);
    front_.totalSlip = s < 1.0f ? 0.0f : front;
    // Near standstill slip is ignored, except at the rear in a burnout, where the tire works while
    // the bike stands still.
    rear_.totalSlip = (s < 1.0f && !burnout_.active) ? 0.0f : rear;
    if (!bikeIsGrounded) {
        front_.totalSlip = 0.0f;
        rear_.totalSlip = 0.0f;
    }
}

void KestrelBikeController::UpdateSkidmarks() {
    if (!skidmarkController_) return;
    // The returned index goes back in on the next call. Resetting it to -1 in the air keeps the
    // marks from before and after a jump from being joined by a stale index.
    front_.skidmarkIndex = frontWheelIsGrounded
                               ? skidmarkController_->AddSkidMark(front_.hit.point, front_.groundNormal,
                                                                  front_.totalSlip, front_.skidmarkIndex)
                               : -1;
    rear_.skidmarkIndex = rearWheelIsGrounded ? skidmarkController_->AddSkidMark(rear_.hit.point, rear_.groundNormal,
                                                                                 rear_.totalSlip, rear_.skidmarkIndex)
                                              : -1;
}

void KestrelBikeController::UpdateTireSmoke() {
    if (!tireSmoke_ps) return;
    // A locked wheel with no side slip totals exactly 0.5, which does not pass this test.
    if (rear_.totalSlip > 0.5f)
        tireSmoke_ps->Play();
    else
        tireSmoke_ps->Stop();
}

void KestrelBikeController::UpdateSkidSound() {
    platform::AudioSource* skid = bikeAudio.SkidSound;
    if (!skid) return;
    const float m = std::fmax(front_.totalSlip, rear_.totalSlip);
    // The stronger slip of the two wheels sets the volume, and below 0.1 the sound is muted rather
    // than left faintly audible.
    skid->mute = m < 0.1f;
    skid->setVolume(m);
}

}  // namespace Kestrel
