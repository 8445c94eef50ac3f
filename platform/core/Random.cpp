/*
 * Advances two 64-bit state words with integer arithmetic alone; integer ranges and floats are
 * both cut from the 32 bits NextUInt returns.
 */
#include "platform/core/Random.h"

#include "platform/core/EngineContext.h"

namespace platform {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances seed in place, so the second word differs from the first and the state
    // can't become all zero, where NextUInt would return 0 forever.
    s_[0] = SplitMix(seed);
    s_[1] = SplitMix(seed);
}

std::uint32_t Random::NextUInt() {
    // xoroshiro128+ upper bits
    const std::uint64_t a = s_[0];
    std::uint64_t b = s_[1];
    const std::uint64_t result = a + b;
    b ^= a;
    s_[0] = ((a << 24) | (a >> 40)) ^ b ^ (b << 16);
    s_[1] = (b << 37) | (b >> 27);
    return std::uint32_t(result >> 32);
}

int Random::Range(int n) {
    if (n <= 0) return 0;
    // Rejection keeps every value equally likely.
    const std::uint32_t bound = std::uint32_t(n);
    // This is 2^32 mod n. For n = 10 it is 6: draws 0 to 5 are thrown away, leaving a multiple of
    // ten.
    const std::uint32_t limit = std::uint32_t(0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = NextUInt();
        if (r >= limit) return int(r % bound);
    }
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
float Random::Value() { return float(NextUInt() >> 8) * (1.0f / 16777216.0f); }

Random& Random::Global() { return EngineContext::Current().random(); }

}  // namespace platform
