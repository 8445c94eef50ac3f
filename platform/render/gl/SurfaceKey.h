#pragma once

#include <cstdint>

#include "platform/render/Material.h"

namespace platform::gl {

// How a surface is shaded besides its colour, as bits; surfaces that agree can share a draw call.
namespace surface {
inline constexpr std::uint8_t kLit = 1, kEmissive = 2, kVertexColors = 4, kDoubleSided = 8, kReceivesShadows = 16,
                              kLightProbes = 32;
}  // namespace surface

inline std::uint8_t SurfaceKey(const Material& m, bool receiveShadows, bool lightProbes) {
    using namespace surface;
    return std::uint8_t((m.lit ? kLit : 0) | (m.emissive ? kEmissive : 0) | (m.vertexColors ? kVertexColors : 0) |
                        (m.doubleSided ? kDoubleSided : 0) | (receiveShadows ? kReceivesShadows : 0) |
                        (lightProbes ? kLightProbes : 0));
}

}  // namespace platform::gl
