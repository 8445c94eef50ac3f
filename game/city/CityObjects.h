#pragma once

#include "game/city/CityMeshes.h"

namespace platform {
class Scene;
class Transform;
}  // namespace platform

// Turns what the city's builders made into scene objects under the city: per tile, a renderer for each
// kind of surface, one mesh collider for the ground that can be ridden and the boxes of what stands on
// it; the land beyond the wall and the flat ground under the roads.
namespace CityObjects {

void Make(platform::Scene& scene, platform::Transform& city, CityMeshes& meshes, float extent);

}  // namespace CityObjects
