#pragma once

#include "game/city/CityLayout.h"
#include "game/city/CityMeshes.h"

// The park's block: lawn with a table-top jump, two kickers of different heights and a banked bowl
// ringed by a rim one rides over, in the test track's accent colours; all of it ridable.
namespace CityPark {

void Build(const CityLayout& layout, CityMeshes& meshes);

}  // namespace CityPark
