#pragma once

#include <array>

namespace platform::detail {

using Double3 = std::array<double, 3>;

// A ray in a shape's own frame, in double precision: far from the world's origin single floats lose
// the millimetres a suspension spring feels.
struct LocalRay {
    Double3 origin{};
    Double3 direction{};  // unit
    // How far apart two surfaces may be and still meet (the precision the shape was placed with): a
    // ray that misses a face by less grazes it, and faces entered within it of each other form an edge.
    double tolerance = 0.0;
};

}  // namespace platform::detail
