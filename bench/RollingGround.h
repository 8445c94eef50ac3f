#pragma once

namespace platform {
class Scene;
}

namespace bench {

// A gently rolling square of cells x cells quads (two triangles each), size metres across, centred on
// the origin: one static mesh collider named "Ground".
void BuildRollingGround(platform::Scene& scene, int cells, float size);

}  // namespace bench
