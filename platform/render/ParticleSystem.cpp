#include "platform/render/ParticleSystem.h"

#include "platform/reflect/TypeBuilder.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace platform {

void ParticleSystem::Play() {
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0.0f;
    emissionCarry_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
    if (count > 0) emitted_ += count;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    EmitOverTime(dt);
    AdvanceCycle(dt);
}

void ParticleSystem::EmitOverTime(float dt) {
    if (!(rateOverTime > 0.0f) || !std::isfinite(rateOverTime)) return;
    emissionCarry_ += rateOverTime * dt;
    const int whole = Mathf::FloorToInt(emissionCarry_);
    if (whole <= 0) return;
    emitted_ += whole;
    emissionCarry_ -= float(whole);
}

void ParticleSystem::AdvanceCycle(float dt) {
    time_ += dt;
    if (time_ < duration) return;
    if (!loop) {
        Stop();
        return;
    }
    time_ = Mathf::Repeat(time_, duration);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("playCount", &ParticleSystem::playCount)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace platform
