#include "platform/vcam/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// A fixed shuffle of 0..255 (Fisher-Yates driven by xorshift), so the noise never depends on a seed
// that a run could change.
constexpr std::array<std::uint8_t, PerlinNoise::kPeriod> MakePermutation() {
    std::array<std::uint8_t, PerlinNoise::kPeriod> p{};
    for (int i = 0; i < PerlinNoise::kPeriod; ++i) p[std::size_t(i)] = std::uint8_t(i);
    std::uint32_t s = 0x9E3779B9u;
    for (int i = PerlinNoise::kPeriod - 1; i > 0; --i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        const int j = int(s % std::uint32_t(i + 1));
        const std::uint8_t t = p[std::size_t(i)];
        p[std::size_t(i)] = p[std::size_t(j)];
        p[std::size_t(j)] = t;
    }
    return p;
}

constexpr std::array<std::uint8_t, PerlinNoise::kPeriod> kPermutation = MakePermutation();

// Slope at lattice point i, evenly spread over -1..1.
float Gradient(int i) { return float(kPermutation[std::size_t(i & (PerlinNoise::kPeriod - 1))]) / 127.5f - 1.0f; }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float PerlinNoise::Sample(double x) {
    if (!std::isfinite(x)) return 0.0f;
    const double wrapped = x - std::floor(x / kPeriod) * kPeriod;
    const double cell = std::floor(wrapped);
    const int i = int(cell);
    const float t = float(wrapped - cell);
    const float a = Gradient(i) * t;
    const float b = Gradient(i + 1) * (t - 1.0f);
    // With slopes within -1..1 the 1D value stays within -0.5..0.5: doubled to fill -1..1.
    return 2.0f * (a + (b - a) * Fade(t));
}

}  // namespace platform
