#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Random.h"
#include "platform/render/Particle.h"
#include "platform/render/RenderWorldEntry.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// A particle emitter: while playing it emits rateOverTime particles a second from its object's place,
// within a cone about its up axis; each particle lives its lifetime in world space, grows from start to
// end size and fades from the start colour to transparent. The particles live in a pool of
// maxParticles made when the system wakes; while the pool is full, new particles are not emitted.
// The renderer draws them as camera-facing soft discs.
class ParticleSystem final : public Component {
public:
    // Starts playing whenever the object becomes active.
    bool playOnAwake = true;
    // A looping system starts its cycle again; otherwise it stops at the end of the cycle.
    bool loop = true;
    float duration = 5.0f;
    // Particles per second while playing.
    float rateOverTime = 10.0f;
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 1.0f;     // metres per second
    float startSize = 0.3f;      // metres across
    float endSize = 1.2f;
    Color32 startColor{220, 220, 220, 160};
    // Half angle of the emission cone, degrees; 0 emits straight along the object's up axis.
    float shapeAngle = 25.0f;
    // Particles start within this many metres of the object.
    float shapeRadius = 0.1f;
    // Times the usual gravity; below 0 the particles rise (warm smoke).
    float gravityModifier = -0.05f;
    // Share of its speed a particle loses per second.
    float drag = 1.0f;
    int maxParticles = 128;

    // Restarts the cycle unless already playing. An inactive system does not play.
    void Play();
    // Stops emitting and rewinds the cycle; particles already out live on.
    void Stop();
    // Emits count particles at once, playing or not.
    void Emit(int count);
    // Removes every live particle.
    void Clear() { particles_.clear(); }

    bool isPlaying() const { return playing_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    std::int64_t emittedCount() const { return emitted_; }
    int playCount() const { return playCount_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle now.
    float SizeOf(const Particle& p) const;
    Color32 ColorOf(const Particle& p) const;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOverTime(float dt);
    void AdvanceCycle(float dt);
    void Spawn(int count);
    void Simulate(float dt);

    bool playing_ = false;
    float time_ = 0.0f;
    float emissionCarry_ = 0.0f;
    std::int64_t emitted_ = 0;
    int playCount_ = 0;
    std::vector<Particle> particles_;
    Random random_;
    RenderWorldEntry<ParticleSystem, &RenderWorld::particleSystems> entry_;
};

}  // namespace platform
