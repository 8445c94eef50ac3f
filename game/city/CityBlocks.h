#pragma once

#include "game/city/CityLayout.h"
#include "game/city/CityMeshes.h"
#include "platform/core/Random.h"

// The buildings of every block but the park: lots cut along the block's edges, each a box of its own
// footprint, height and colour with a darker roof band, window bands and, facing the street, a shop
// front; taller toward the middle of the city, with a few towers for the skyline.
namespace CityBlocks {

void Build(const CityLayout& layout, CityMeshes& meshes, platform::Random& random);

}  // namespace CityBlocks
