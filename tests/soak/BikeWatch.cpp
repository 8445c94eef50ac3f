/*
 * Judges a bike once per frame through Check, which takes one of two paths. While the ragdoll is
 * active, CheckCrash times the crash, checks the ragdolls and ends the crash when its time is up.
 * Otherwise the numbers are tested first, then the flight, the ground's sides and the floor. The
 * flight and floor timers grow by dt while their condition lasts and return to zero when it ends,
 * and the worst values go into SoakResult. The first fault sets failed_, after which Check does
 * nothing.
 */
#include "tests/soak/BikeWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/soak/SoakResult.h"
#include "tests/soak/WorldExtent.h"

namespace {
// A bike this far inside the ground's sides still counts as on it.
constexpr float kEdgeMargin = 1.0f;

// A text longer than 255 characters is cut off, not written past the buffer.
std::string Where(const std::string& scene, const char* what, platform::Vector3 p) {
    char text[256];
    std::snprintf(text, sizeof text, "%s at %.2f s: %s at (%.2f, %.2f, %.2f)", scene.c_str(),
                  double(platform::Time::time()), what, double(p.x), double(p.y), double(p.z));
    return text;
}

// A missing sound counts as finite, so a bike without one passes.
bool FiniteSound(const platform::AudioSource* s) {
    return !s || (std::isfinite(s->pitch()) && std::isfinite(s->volume()));
}
}  // namespace

// The start pose is taken here, so the watch has to be created before the bike moves. The body and
// the Rotator must already be set, as both are dereferenced.
BikeWatch::BikeWatch(Kestrel::KestrelBikeController& bike)
    : bike_(bike), crash_(bike.gameObject().GetComponent<Kestrel::RagdollActivator>()),
      startPosition_(bike.bikeReferences.BikeRb->position()), startRotation_(bike.bikeReferences.Rotator->rotation()) {
    // Read by their reflected names, as a trace reads them.
    for (const char* name : {"currentLeanAngle", "currentSteerAngle", "TotalSlip_frontWheel", "TotalSlip_rearWheel",
                             "sideSlip_frontWheel", "sideSlip_rearWheel", "compression_Total", "burnoutLerp"})
        values_.emplace_back(bike, name);
    values_.emplace_back(bike, "localBikeVelocity");
}

bool BikeWatch::FiniteTree(const platform::Transform& t) {
    if (!t.position().isFinite() || !t.rotation().isFinite()) return false;
    for (int i = 0; i < t.childCount(); ++i)
        if (!FiniteTree(*t.GetChild(i))) return false;
    return true;
}

// Stops at the first problem found. The texts are literals, so the returned pointer stays valid.
const char* BikeWatch::NonFinite() const {
    const platform::Rigidbody& body = *bike_.bikeReferences.BikeRb;
    if (!body.position().isFinite() || !body.velocity().isFinite() || !body.angularVelocity().isFinite())
        return "the body's position or velocity is not finite";
    if (!FiniteTree(bike_.transform())) return "a transform of the bike is not finite";
    if (!std::all_of(values_.begin(), values_.end(), [](const FieldValue& v) { return v.Finite(); }))
        return "a value of the controller is not finite";
    const auto& audio = bike_.bikeAudio;
    if (!FiniteSound(audio.engineSound) || !FiniteSound(audio.gearShiftSound) || !FiniteSound(audio.SkidSound))
        return "a sound's pitch or volume is not finite";
    return nullptr;
}

// The velocities are cleared so that the bike does not leave its start at the old speed, and the
// timers so that time from before does not count against the new attempt.
void BikeWatch::Reset() {
    platform::Rigidbody& body = *bike_.bikeReferences.BikeRb;
    body.setPosition(startPosition_);
    body.setVelocity(platform::Vector3::zero());
    body.setAngularVelocity(platform::Vector3::zero());
    bike_.bikeReferences.Rotator->setRotation(startRotation_);
    airborne_ = belowFloor_ = 0.0;
}

bool BikeWatch::Recover() {
    if (!crash_ || !crash_->IsRagdollActive()) return false;
    crash_->ReEnableBike();
    // Zeroing crashed_ is also what marks the next crash as a new one for CheckCrash.
    crashed_ = airborne_ = belowFloor_ = 0.0;
    return true;
}

void BikeWatch::CheckFloor(const WorldExtent& world, platform::Vector3 p, float dt, const std::string& scene,
                           SoakResult& result) {
    // One frame at or above the floor starts the count again. With dt = 0.25, four frames give
    // 1.0, which is still allowed, and the fifth gives 1.25 and a fault.
    belowFloor_ = p.y < world.floor() ? belowFloor_ + dt : 0.0;
    result.worstBelowFloor = std::max(result.worstBelowFloor, belowFloor_);
    if (belowFloor_ <= kMaxSecondsBelowFloor) return;
    result.Fault(Where(scene, "below the world's floor for more than a second", p));
    failed_ = true;
}

void BikeWatch::CheckCrash(const WorldExtent& world, float dt, const std::string& scene, SoakResult& result) {
    // Only the first frame of a crash finds zero here; the time added below keeps later frames
    // from counting it again.
    if (crashed_ == 0.0) ++result.crashes;
    crashed_ += dt;
    for (const platform::GameObject* ragdoll : {crash_->characterRagdollInstance(), crash_->bikeRagdollInstance()})
        if (ragdoll && !FiniteTree(ragdoll->transform())) {
            result.Fault(Where(scene, "a ragdoll's transform is not finite", ragdoll->transform().position()));
            failed_ = true;
            return;
        }
    // During a crash the hip's height is checked in place of the bike's. The floor timer is the
    // same one, so time below the floor just before the crash still counts.
    if (const platform::Transform* hip = crash_->hipTransform()) CheckFloor(world, hip->position(), dt, scene, result);
    // CheckFloor may have set failed_ just above, and a failed bike is not reset. With dt = 0.25
    // the eighth frame reaches 2.0 s.
    if (!failed_ && crashed_ >= kCrashSeconds && Recover()) ++result.resets;
}

void BikeWatch::Check(const WorldExtent& world, float dt, const std::string& scene, SoakResult& result) {
    if (failed_) return;
    if (crash_ && crash_->IsRagdollActive()) {
        CheckCrash(world, dt, scene, result);
        return;
    }
    const platform::Vector3 p = bike_.bikeReferences.BikeRb->position();
    // Has to come before the comparisons below: a comparison with NaN is false, so a NaN height
    // would pass as above the floor.
    if (const char* what = NonFinite()) {
        result.Fault(Where(scene, what, p));
        failed_ = true;
        return;
    }
    result.worstSpeed = std::max(result.worstSpeed, double(bike_.bikeReferences.BikeRb->velocity().magnitude()));
    airborne_ = bike_.bikeIsGrounded ? 0.0 : airborne_ + dt;
    result.worstAirborne = std::max(result.worstAirborne, airborne_);
    if (airborne_ > kMaxSecondsAirborne) {
        result.Fault(Where(scene, "no wheel on the ground for half a minute", p));
        failed_ = true;
        return;
    }
    // Comes before the floor check, so a bike falling beside the ground is put back instead of
    // being reported as below the floor.
    if (!world.Over(p, kEdgeMargin)) {  // rode off the side: no fault, a respawn
        ++result.resets;
        Reset();
        return;
    }
    CheckFloor(world, p, dt, scene, result);
}
