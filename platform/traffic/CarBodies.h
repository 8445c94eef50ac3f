#pragma once

#include <memory>

#include "platform/core/Color32.h"
#include "platform/render/Mesh.h"
#include "platform/traffic/CarKind.h"

namespace platform {

// Toy cars built from boxes and round wheels: one merged mesh per body shape and paint, drawn with
// vertex colours; the origin lies on the road under the body's middle, the nose along +Z.
namespace CarBodies {

inline constexpr int kPaints = 8;
Color32 Paint(int index);
std::shared_ptr<Mesh> Body(CarKind kind, Color32 paint);
// The tail lamps that glow while the car brakes.
std::shared_ptr<Mesh> BrakeLights(CarKind kind);

}  // namespace CarBodies

}  // namespace platform
