#pragma once

namespace platform {

// Smooth gradient noise along one axis: 0 at every whole number, within -1..1 between them, and the
// same value for the same input on every machine. It repeats every kPeriod units.
namespace PerlinNoise {
inline constexpr int kPeriod = 256;
// Double precision in, so that a clock running for hours still lands on the right lattice cell.
float Sample(double x);
}  // namespace PerlinNoise

}  // namespace platform
