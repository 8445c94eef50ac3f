#pragma once

#include <vector>

namespace bench {

// Where each vehicle starts, the same for every fleet of a size: a square grid around the origin (at
// most 20 m apart, within 500 m of it), a random heading and a random phase of the weaving controls.
struct Placement {
    float x = 0.0f;
    float z = 0.0f;
    float yawDeg = 0.0f;
    float phase = 0.0f;

    static std::vector<Placement> Grid(int count, unsigned seed);
};

}  // namespace bench
