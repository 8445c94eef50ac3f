#include "platform/vcam/CameraNoise.h"

#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "platform/vcam/PerlinNoise.h"

namespace platform {

namespace {

// Each axis of each octave reads the noise at its own distance along the line, so that no two of
// them move together. The steps are not whole numbers, so lanes never share lattice points.
constexpr double kLaneStep = 37.37;
constexpr double kSeedStep = 101.13;

}  // namespace

void CameraNoise::Advance(float dt) {
    const double step = double(dt) * double(frequencyGain);
    if (std::isfinite(step)) time_ += step;
}

Vector3 CameraNoise::Sum(const std::vector<NoiseOctave>& octaves, int lane) const {
    Vector3 out;
    const double base = double(seed) * kSeedStep;
    for (const NoiseOctave& o : octaves) {
        for (int axis = 0; axis < 3; ++axis) {
            const double at = time_ * double(o.frequency[axis]) + base + kLaneStep * double(lane++);
            const float v = o.amplitude[axis] * PerlinNoise::Sample(at);
            if (axis == 0)
                out.x += v;
            else if (axis == 1)
                out.y += v;
            else
                out.z += v;
        }
    }
    return out * amplitudeGain;
}

void CameraNoise::Sample(Vector3& position, Vector3& rotation) const {
    position = Sum(profile.position, 0);
    // Rotation lanes start past any position lane a sane profile has.
    rotation = Sum(profile.rotation, 64);
    if (!position.isFinite() || !rotation.isFinite()) position = rotation = Vector3::zero();
}

void CameraNoise::Reflect(TypeBuilder<CameraNoise>& t) {
    t.Field("profile", &CameraNoise::profile)
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("seed", &CameraNoise::seed)
        .Property("noiseTime", &CameraNoise::noiseTime);
}

}  // namespace platform
