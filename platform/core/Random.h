#pragma once

#include <cstdint>

namespace platform {

// Seeded random source with the same sequence on every machine (no library distributions).
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform integer in [0, n); 0 when n <= 0.
    int Range(int n);
    // Uniform integer in [lo, hi); lo when hi <= lo.
    int Range(int lo, int hi) { return hi <= lo ? lo : lo + Range(hi - lo); }
    // Uniform float in [0, 1).
    float Value();
    // Uniform float in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

    // The current engine's source (the one --seed sets); see EngineContext.
    static Random& Global();

private:
    std::uint64_t s_[2] = {0, 0};
};

}  // namespace platform
