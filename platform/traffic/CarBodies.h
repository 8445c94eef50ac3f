#pragma once

#include <memory>

#include "platform/core/Color32.h"
#include "platform/render/Mesh.h"
#include "platform/traffic/CarKind.h"

namespace platform {

// Toy cars built from boxes and round wheels, drawn with vertex colours: per body shape one mesh of the
// painted panels (white, so that a renderer's colour paints them), one of the rest (glass, tyres, trim,
// lamps) and the tail lamps that glow while braking. The origin lies on the road under the body's
// middle, the nose along +Z.
namespace CarBodies {

inline constexpr int kPaints = 8;
Color32 Paint(int index);
std::shared_ptr<Mesh> Body(CarKind kind);
std::shared_ptr<Mesh> Trim(CarKind kind);
std::shared_ptr<Mesh> BrakeLights(CarKind kind);

}  // namespace CarBodies

}  // namespace platform
