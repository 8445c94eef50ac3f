#pragma once

#include <memory>

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

// Meshes built by hand for render tests and benchmarks, wound clockwise seen from outside, one normal
// per face.
namespace render_test {

// A box of this size around the origin.
std::shared_ptr<platform::Mesh> Box(platform::Vector3 size);
// A flat square on y = 0, facing up, split into cells x cells quads.
std::shared_ptr<platform::Mesh> Plane(float size, int cells = 1);
// A flat ribbon on y = 0 from start to end, width wide, every vertex of the given colour (alpha too).
std::shared_ptr<platform::Mesh> Strip(platform::Vector3 start, platform::Vector3 end, float width,
                                      platform::Color32 color);

}  // namespace render_test
