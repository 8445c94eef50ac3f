#include "game/city/CityLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Street centre lines: evenly spread, the inner ones moved by up to a sixth of a block.
std::vector<float> Streets(platform::Random& random, float size, int blocks) {
    std::vector<float> at(std::size_t(blocks + 1));
    const float pitch = size / float(blocks);
    for (int i = 0; i <= blocks; ++i) {
        const float even = -size * 0.5f + pitch * float(i);
        const bool inner = i > 0 && i < blocks;
        at[std::size_t(i)] = inner ? even + random.Range(-pitch / 6.0f, pitch / 6.0f) : even;
    }
    return at;
}

// The ring, and every third inner street or so as an avenue.
std::vector<char> Majors(platform::Random& random, int blocks) {
    std::vector<char> major(std::size_t(blocks + 1), 0);
    major.front() = major.back() = 1;
    const int first = 1 + random.Range(3);
    for (int i = first; i < blocks; i += 3) major[std::size_t(i)] = 1;
    return major;
}

}  // namespace

CityLayout CityLayout::Make(int seed, float size, int blocks) {
    CityLayout c;
    c.seed = seed;
    c.size = std::isfinite(size) ? std::clamp(size, kMinSize, kMaxSize) : 1500.0f;
    c.blocks = std::clamp(blocks, kMinBlocks, kMaxBlocks);
    platform::Random random(std::uint64_t(std::uint32_t(seed)) * 0x9E3779B97F4A7C15ull + 1u);
    c.xs = Streets(random, c.size, c.blocks);
    c.zs = Streets(random, c.size, c.blocks);
    c.majorX = Majors(random, c.blocks);
    c.majorZ = Majors(random, c.blocks);
    // The park lies inside the ring, off its streets, where one can ride to it quickly.
    const int inner = std::max(1, c.blocks - 2);
    c.parkI = c.blocks > 2 ? 1 + random.Range(inner) : 0;
    c.parkJ = c.blocks > 2 ? 1 + random.Range(inner) : 0;
    const int n = c.streets();
    c.yields.assign(std::size_t(n * n), 0);
    c.signals.assign(std::size_t(n * n), 0);
    c.phase.assign(std::size_t(n * n), 0.0f);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const std::size_t k = std::size_t(c.junction(i, j));
            const bool ringI = c.ring(i), ringJ = c.ring(j);
            const bool majorI = c.majorX[std::size_t(i)] != 0, majorJ = c.majorZ[std::size_t(j)] != 0;
            c.phase[k] = random.Range(0.0f, 34.0f);
            if (ringI && ringJ) continue;  // a corner of the ring: a bend, nobody crosses
            if (ringI != ringJ)
                c.yields[k] = ringI ? 2 : 1;
            else if (majorI && majorJ)
                c.signals[k] = 1;
            else if (majorI != majorJ)
                c.yields[k] = majorI ? 2 : 1;
            else
                c.yields[k] = char(1 + random.Range(2));
        }
    return c;
}
