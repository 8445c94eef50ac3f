#pragma once

#include "game/city/CityLayout.h"
#include "game/city/CityMeshes.h"
#include "platform/core/Random.h"

// Street furniture on the sidewalks, each solid: lamps on both sides, trees (close together on the
// avenues), benches facing the street and bins by the lamps.
namespace StreetProps {

void Build(const CityLayout& layout, CityMeshes& meshes, platform::Random& random);

}  // namespace StreetProps
