/*
 * Simulates a particle effect: Update ages and moves the live particles, then, while playing,
 * emits new ones by rate and advances the cycle. Timed emission and Emit both end in Spawn, which
 * fills only the pool reserved by Awake, so nothing appears before Awake has run. The random
 * source is seeded from the object's name, so the same settings, calls and time steps repeat the
 * same particles. SizeOf and ColorOf work out a particle's look from its age when asked.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/reflect/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

constexpr float kGravity = 9.81f;
// Past this a pool stops being a few puffs of smoke and becomes a mistake in a file.
constexpr int kMaxPoolSize = 100000;

// Keeps a NaN or infinite setting from spreading into every particle it touches.
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Deterministic per object name, and apart from the process-wide random source, so that particles
// never change what a seeded run does elsewhere.
std::uint64_t SeedFor(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    // The cast to an unsigned byte gives the same seed whether char is signed or not.
    for (const char c : name) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
    return h;
}

}  // namespace

void ParticleSystem::Awake() {
    random_.Seed(SeedFor(gameObject().name()));
    // A later change of maxParticles does not resize the pool, which Spawn measures by its
    // capacity.
    particles_.reserve(std::size_t(std::clamp(maxParticles, 0, kMaxPoolSize)));
}

void ParticleSystem::Play() {
    // Playing again while already playing neither restarts the cycle nor raises the count.
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void ParticleSystem::Stop() {
    // Live particles stay, and Update goes on moving them until they die.
    playing_ = false;
    time_ = 0.0f;
    // Otherwise the next Play would begin with a leftover fraction of a particle.
    emissionCarry_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Counts what was asked for, even when the pool has no room for it.
    emitted_ += count;
    Spawn(count);
}

void ParticleSystem::OnEnable() {
    entry_.Join(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
    entry_.Leave(*this);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    // Comes before emission, so new particles are neither aged nor moved in the frame that made
    // them.
    Simulate(dt);
    if (!playing_) return;
    // Comes before the cycle advances, since that may stop the system; the last step still emits.
    EmitOverTime(dt);
    AdvanceCycle(dt);
}

void ParticleSystem::EmitOverTime(float dt) {
    // The negated comparison turns away NaN along with zero and negative rates.
    if (!(rateOverTime > 0.0f) || !std::isfinite(rateOverTime)) return;
    emissionCarry_ += rateOverTime * dt;
    // At 10 per second and steps of 0.016 s the carry grows by 0.16; the seventh step reaches
    // 1.12, emits one and keeps 0.12.
    const int whole = Mathf::FloorToInt(emissionCarry_);
    if (whole <= 0) return;
    emitted_ += whole;
    emissionCarry_ -= float(whole);
    Spawn(whole);
}

void ParticleSystem::AdvanceCycle(float dt) {
    time_ += dt;
    if (time_ < duration) return;
    if (!loop) {
        Stop();
        return;
    }
    // Keeps the overshoot, so loops do not drift: 5.01 of a 5 s cycle goes on at 0.01.
    time_ = Mathf::Repeat(time_, duration);
}

void ParticleSystem::Spawn(int count) {
    // Only into the pool made at Awake: emitting never allocates.
    const int room = int(particles_.capacity() - particles_.size());
    const int n = std::min(count, room);
    if (n <= 0 || !attached()) return;
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    const float lifetime = FiniteOr(startLifetime, 0.0f);
    if (!(lifetime > 0.0f) || !origin.isFinite()) return;
    const float cone = std::clamp(FiniteOr(shapeAngle, 0.0f), 0.0f, 180.0f);
    const float radius = std::max(FiniteOr(shapeRadius, 0.0f), 0.0f);
    const float speed = FiniteOr(startSpeed, 0.0f);
    // The square root in the tilt pushes draws outward: in a cone of 30 degrees a draw of 0.25
    // tilts by 15, so a quarter of the particles fall within half the angle, which spreads them
    // about evenly across a narrow cone.
    for (int i = 0; i < n; ++i) {
        // A direction within the cone: tilt off up by up to the half angle, about a random azimuth.
        const float tilt = cone * std::sqrt(random_.Value());
        const float azimuth = random_.Range(0.0f, 360.0f);
        // The right-hand rotation applies first: tilt, then turn about up. The other way round the
        // turn would leave the up vector as it was and every tilt would go the same way.
        const Vector3 local =
            Quaternion::Euler(0.0f, azimuth, 0.0f) * (Quaternion::Euler(0.0f, 0.0f, tilt) * Vector3::up());
        const Vector3 dir = rotation * local;
        Particle p;
        // Offset along its own direction, so the particle starts on the line it will fly.
        p.position = origin + dir * (radius * random_.Value());
        p.velocity = dir * speed;
        // Varied by 15 percent either way, so a burst does not vanish at once: 2 s becomes 1.7 to
        // 2.3 s.
        p.lifetime = lifetime * random_.Range(0.85f, 1.15f);
        p.spin = random_.Range(0.0f, 6.2831853f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (particles_.empty() || !(dt > 0.0f)) return;
    const Vector3 gravity = Vector3::down() * (kGravity * FiniteOr(gravityModifier, 0.0f));
    // The clamp keeps strong drag over a long step from reversing the motion: drag 5 over 0.25 s
    // would give -0.25 and is held at 0.
    const float keep = std::clamp(1.0f - FiniteOr(drag, 0.0f) * dt, 0.0f, 1.0f);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put, because the particle moved here has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity is updated first, and the position then moves with the new value.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return Mathf::Lerp(FiniteOr(startSize, 0.0f), FiniteOr(endSize, 0.0f), p.progress());
}

Color32 ParticleSystem::ColorOf(const Particle& p) const {
    Color32 c = startColor;
    // Fades evenly to nothing over the particle's life: a start alpha of 200 is 150 after a
    // quarter of it.
    c.a = std::uint8_t(std::lround(float(startColor.a) * (1.0f - Mathf::Clamp01(p.progress()))));
    return c;
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("playCount", &ParticleSystem::playCount)
        .Property("particleCount", &ParticleSystem::particleCount)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace platform
