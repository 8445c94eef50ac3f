/*
 * Lays vehicles out row by row and draws heading and phase from one seeded generator, so the same
 * count and seed repeat the same placements.
 */
#include "bench/peer/Placement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace bench {

std::vector<Placement> Placement::Grid(int count, unsigned seed) {
    const int perRow = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    // For 4,000 vehicles, 64 per row gives 15.625 m; up to 50 per row keeps 20 m.
    const float spacing = std::min(20.0f, 1000.0f / float(perRow));
    const float start = -0.5f * spacing * float(perRow - 1);
    platform::Random random(seed);
    std::vector<Placement> placements(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Placement& p = placements[std::size_t(i)];
        p.x = start + float(i % perRow) * spacing;
        p.z = start + float(i / perRow) * spacing;
        p.yawDeg = random.Range(0.0f, 360.0f);
        p.phase = random.Range(0.0f, 6.28f);
    }
    return placements;
}

}  // namespace bench
