/*
 * Turns the slip of the rear and front wheel colliders into trails, smoke and a sound. Start makes
 * the smoke objects and a fixed pool of trails; Update first takes back expired trails, then tests
 * the wheels in turn and hands the running skid count to the sound. A pooled trail goes from Free
 * to Hanging under a wheel, then to Lying in the world, and from there back to Free or straight
 * into a new skid. pool_, poolState_ and releaseAt_ share one index, which skidTrails holds per
 * wheel.
 */
#include "kit/drifts/SkidManager.h"

#include <algorithm>
#include <cmath>

#include "kit/bike_physics/RB_Controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace Tollan {

namespace Mathf = platform::Mathf;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

namespace {
constexpr float kBelowWheel = 0.1f;  // metres between the wheel's bottom and its trail
// A quarter turn about X, which brings the trail's local Z axis onto the vertical.
const Quaternion kFlat = Quaternion::Euler(90, 0, 0);
}  // namespace

void SkidManager::Start() {
    rbController = GetComponent<RB_Controller>();
    platform::Scene& s = scene();
    skidSmokeObjects.clear();
    skidSmoke.assign(kWheels, nullptr);
    for (int i = 0; i < kWheels; ++i) {
        if (!smokePrefab) continue;
        GameObject& smoke = s.Instantiate(*smokePrefab);
        skidSmokeObjects.push_back(&smoke);
        if (auto* particles = smoke.GetComponentInChildren<platform::ParticleSystem>(true)) {
            // Stopped here because CheckWheel emits the particles by hand, one per skidding frame.
            particles->Stop();
            skidSmoke[std::size_t(i)] = particles;
        }
    }
    pool_.clear();
    poolState_.clear();
    releaseAt_.clear();
    // Without a trail prefab the pool stays empty and TakeTrail returns -1; smoke and sound still
    // work.
    if (!skidTrail) return;
    // A trail hangs under its wheel while it skids: room for it there now.
    const auto& wheels = rbController ? rbController->wheelColliders : std::vector<platform::WheelCollider*>{};
    for (std::size_t i = 0; i < wheels.size() && i < std::size_t(kWheels); ++i)
        if (wheels[i]) wheels[i]->transform().ReserveChildren(1);
    // Two hang at once; one more lets a new skid start while the last trail lies.
    const int size = std::clamp(trailPoolSize, kWheels + 1, kMaxTrailPool);
    // The clamp turns a trailPoolSize of 1 into 3 and one of 100 into 64. The three vectors grow
    // together so that index k means the same trail in each.
    for (int i = 0; i < size; ++i) {
        GameObject& trail = s.Instantiate(*skidTrail);
        trail.SetActive(false);
        pool_.push_back(&trail);
        poolState_.push_back(TrailState::Free);
        releaseAt_.push_back(0.0f);
    }
}

// A lying trail has been detached from its wheel, so it would not go with the bike and has to be
// destroyed here.
void SkidManager::OnDestroy() {
    platform::Scene& s = scene();
    for (GameObject* trail : pool_)
        if (trail) s.Destroy(*trail);
    for (GameObject* smoke : skidSmokeObjects)
        if (smoke) s.Destroy(*smoke);
    pool_.clear();
    skidSmokeObjects.clear();
}

void SkidManager::Update() {
    // Comes before the settings check so that lying trails still expire while skids are switched
    // off.
    ReleaseExpired();
    if (!enableSkidSettings || !rbController) return;
    int skidding = 0;
    const auto& wheels = rbController->wheelColliders;
    for (int j = 0; j < kWheels && j < int(wheels.size()); ++j)
        if (platform::WheelCollider* wheel = wheels[std::size_t(j)]) CheckWheel(j, *wheel, skidding);
}

// Slip counts by its size, so a sideways slip of -0.5 passes a threshold of 0.4. The count in
// skidding carries over from the rear wheel to the front one within a frame.
void SkidManager::CheckWheel(int j, platform::WheelCollider& wheel, int& skidding) {
    platform::WheelHit hit;
    wheel.GetGroundHit(hit);
    const bool grounded = wheel.isGrounded();
    // The sideways test does not ask whether the wheel is on the ground.
    const bool skids = (grounded && std::fabs(hit.forwardSlip) >= minForwadSlipForSkid) ||
                       std::fabs(hit.sidewaysSlip) >= minSidewaysSlipForSkid;
    if (skids) {
        ++skidding;
        // With frontWheelSkids off, a sliding front wheel draws nothing and cannot start the
        // sound, but as it is already counted it keeps a playing sound from running out.
        if (j == 0 || frontWheelSkids) {
            StartOrKeepTrail(j, wheel);
            if (platform::ParticleSystem* smoke = smokeOf(j)) {
                const platform::Transform& t = wheel.transform();
                // One radius below the wheel's centre along its own up axis, which is where the
                // tyre meets the ground.
                smoke->transform().setPosition(t.position() - t.up() * wheel.radius);
                smoke->Emit(1);
            }
            if (skidSound && !skidSound->isPlaying()) skidSound->Play();
            skidMarkTimer = 0;
        }
    } else {
        // Both wheels share this timer, and a skid that draws sets it back to 0. A short gap in a
        // skid therefore continues the same trail, while a wheel in the air drops its trail at
        // once. The clamp stops exactly at the delay, so the test below still holds there.
        skidMarkTimer = Mathf::Clamp(skidMarkTimer + platform::Time::deltaTime(), 0.0f, skidMarkStopDelay);
        if (skidMarkTimer >= skidMarkStopDelay || !grounded) EndTrail(j);
    }
    UpdateSound(skidding);
}

// Runs once per wheel, so with no skid the timer advances twice a frame.
void SkidManager::UpdateSound(int skidding) {
    if (!skidSound) return;
    if (skidding > 0 || !skidSound->isPlaying()) {
        soundTimer = 0;
        return;
    }
    // The count-up starts again from 0 whenever a wheel skids, so the sound bridges gaps shorter
    // than soundStopDelay.
    soundTimer = Mathf::Clamp(soundTimer + platform::Time::deltaTime(), 0.0f, soundStopDelay);
    if (soundTimer >= soundStopDelay) skidSound->Stop();
}

// Called in every skidding frame: a trail is taken only when the wheel has none, and the local
// pose is set anew each time. A wheel of radius 0.3 holds its trail at a local height of -0.4.
void SkidManager::StartOrKeepTrail(int i, platform::WheelCollider& wheel) {
    int& slot = skidTrails[std::size_t(i)];
    if (slot < 0) slot = TakeTrail();
    if (slot < 0) return;
    GameObject& trail = *pool_[std::size_t(slot)];
    platform::Transform& t = trail.transform();
    t.SetParent(&wheel.transform(), false);
    t.SetLocalPositionAndRotation({0, -(wheel.radius + kBelowWheel), 0}, kFlat);
    if (!trail.activeSelf()) {
        trail.SetActive(true);
        // Points kept from the trail's last use would otherwise be joined to the new place by a
        // streak across the world.
        if (auto* renderer = trail.GetComponentInChildren<platform::TrailRenderer>()) renderer->Clear();
    }
}

// Returns a pool index already marked Hanging, or -1. The first free trail wins; failing that, the
// lying one with the earliest release time: of 40 and 35 it takes 35. Hanging trails are never
// taken from their wheel.
int SkidManager::TakeTrail() {
    int oldest = -1;
    for (std::size_t k = 0; k < pool_.size(); ++k) {
        if (!pool_[k]) continue;
        if (poolState_[k] == TrailState::Free) {
            poolState_[k] = TrailState::Hanging;
            return int(k);
        }
        if (poolState_[k] == TrailState::Lying && (oldest < 0 || releaseAt_[k] < releaseAt_[std::size_t(oldest)]))
            oldest = int(k);
    }
    if (oldest < 0) return -1;
    // Switched off so that StartOrKeepTrail sees it as inactive and clears its old points.
    pool_[std::size_t(oldest)]->SetActive(false);
    poolState_[std::size_t(oldest)] = TrailState::Hanging;
    return oldest;
}

void SkidManager::EndTrail(int i) {
    int& slot = skidTrails[std::size_t(i)];
    if (slot < 0) return;
    const std::size_t k = std::size_t(slot);
    // Emptied before the null check, so that a wheel whose trail object is missing can still take
    // another one.
    slot = -1;
    if (!pool_[k]) return;
    platform::Transform& t = pool_[k]->transform();
    t.SetParent(nullptr, true);
    t.setRotation(kFlat);
    poolState_[k] = TrailState::Lying;
    // A trail ended at 12 s is freed in the first Update at or after 42 s, unless a new skid takes
    // it sooner.
    releaseAt_[k] = platform::Time::time() + kTrailLife;
}

void SkidManager::ReleaseExpired() {
    const float now = platform::Time::time();
    for (std::size_t k = 0; k < pool_.size(); ++k) {
        if (poolState_[k] != TrailState::Lying || now < releaseAt_[k]) continue;
        poolState_[k] = TrailState::Free;
        if (pool_[k]) pool_[k]->SetActive(false);
    }
}

GameObject* SkidManager::trailOf(int wheel) const {
    if (wheel < 0 || wheel >= kWheels) return nullptr;
    const int slot = skidTrails[std::size_t(wheel)];
    return slot < 0 ? nullptr : pool_[std::size_t(slot)];
}

int SkidManager::lyingTrails() const {
    return int(std::count(poolState_.begin(), poolState_.end(), TrailState::Lying));
}

platform::ParticleSystem* SkidManager::smokeOf(int wheel) const {
    // skidSmoke is empty until Start has run, hence the test against its size and not against
    // kWheels.
    return wheel < 0 || wheel >= int(skidSmoke.size()) ? nullptr : skidSmoke[std::size_t(wheel)];
}

void SkidManager::Reflect(platform::TypeBuilder<SkidManager>& t) {
    using S = SkidManager;
    // The names are strings of their own: renaming a member leaves them as they are, and pool_ is
    // registered as trailPool.
    t.Field("enableSkidSettings", &S::enableSkidSettings)
        .Field("frontWheelSkids", &S::frontWheelSkids)
        .Field("minForwadSlipForSkid", &S::minForwadSlipForSkid)
        .Field("minSidewaysSlipForSkid", &S::minSidewaysSlipForSkid)
        .Field("skidTrail", &S::skidTrail)
        .Field("smokePrefab", &S::smokePrefab)
        .Field("skidSound", &S::skidSound)
        .Field("soundStopDelay", &S::soundStopDelay)
        .Field("skidMarkStopDelay", &S::skidMarkStopDelay)
        .Field("trailPoolSize", &S::trailPoolSize)
        .State("rbController", &S::rbController)
        .State("soundTimer", &S::soundTimer)
        .State("skidMarkTimer", &S::skidMarkTimer)
        .State("trailPool", &S::pool_)
        .State("skidSmokeObjects", &S::skidSmokeObjects)
        .State("skidSmoke", &S::skidSmoke)
        .Property("lyingTrails", &S::lyingTrails);
}

}  // namespace Tollan
