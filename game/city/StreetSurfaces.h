#pragma once

#include "game/city/CityLayout.h"
#include "game/city/CityMeshes.h"

// The ground of the city: asphalt, the paint on it (lane lines, the yellow centre, stop and give-way
// lines, zebra crossings), the raised blocks with their sloped kerbs, the pavement and wall beyond the
// ring road.
namespace StreetSurfaces {

void Build(const CityLayout& layout, CityMeshes& meshes);

// Half the width of the whole city, wall included, from its centre.
float Extent(const CityLayout& layout);

}  // namespace StreetSurfaces
