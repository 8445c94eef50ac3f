#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace platform {

template <typename T> class TypeBuilder;

// A particle emitter. Nothing is drawn until a renderer simulates particles; the emitter's state is
// kept as it would be: playing or stopped, the cycle time and how many particles it has emitted.
class ParticleSystem final : public Component {
public:
    // Starts playing whenever the object becomes active.
    bool playOnAwake = true;
    // A looping system starts its cycle again; otherwise it stops at the end of the cycle.
    bool loop = true;
    float duration = 5.0f;
    // Particles per second while playing.
    float rateOverTime = 10.0f;

    // Restarts the cycle unless already playing. An inactive system does not play.
    void Play();
    // Stops emitting and rewinds the cycle.
    void Stop();
    // Emits count particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    std::int64_t emittedCount() const { return emitted_; }
    int playCount() const { return playCount_; }

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOverTime(float dt);
    void AdvanceCycle(float dt);

    bool playing_ = false;
    float time_ = 0.0f;
    float emissionCarry_ = 0.0f;
    std::int64_t emitted_ = 0;
    int playCount_ = 0;
};

}  // namespace platform
