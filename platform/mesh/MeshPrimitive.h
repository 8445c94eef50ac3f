#pragma once

#include <cstdint>

namespace platform {

// The shapes a mesh source can generate.
enum class MeshPrimitive : std::uint8_t { None, Box, Plane, Cylinder, Capsule, Sphere, Torus, Ramp };

}  // namespace platform
