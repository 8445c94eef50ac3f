#pragma once

#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/vcam/NoiseProfile.h"

namespace platform {

template <typename T> class TypeBuilder;

// The noise channel of the virtual camera on the same object: Perlin noise over a profile, scaled by
// an amplitude gain and sped up by a frequency gain. Gains of 0 hold the camera still.
class CameraNoise final : public Behaviour {
public:
    NoiseProfile profile = NoiseProfile::Handheld();
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    // Cameras with different seeds shake differently under one profile.
    int seed = 0;

    // Moves the noise clock on by dt seconds times the frequency gain, so that a change of gain
    // changes the pace without a jump.
    void Advance(float dt);
    // The current offsets in the camera's own axes: metres along right, up and forward, and degrees of
    // pitch, yaw and roll. Zero when a gain or the profile gives a number that is not finite.
    void Sample(Vector3& position, Vector3& rotation) const;
    double noiseTime() const { return time_; }

    static void Reflect(TypeBuilder<CameraNoise>& t);

private:
    Vector3 Sum(const std::vector<NoiseOctave>& octaves, int lane) const;

    double time_ = 0.0;
};

}  // namespace platform
