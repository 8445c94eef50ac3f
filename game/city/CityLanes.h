#pragma once

#include <memory>
#include <vector>

#include "game/city/CityLayout.h"
#include "platform/scene/Transform.h"
#include "platform/traffic/LaneGraph.h"

// The lanes of a city's streets for its traffic: two each way on every street between junctions, and
// at each junction the turns a lane may take (the right lane straight on or right, the left lane straight
// on or left), under the junction's signal or give-way rule.
namespace CityLanes {

struct Roads {
    std::shared_ptr<platform::LaneGraph> graph;
    // The kerbside lane of every street block, where a rider may start.
    std::vector<int> kerbLanes;
};

// Lanes in the world: the layout's own coordinates placed by the city's transform.
Roads Build(const CityLayout& layout, const platform::Transform& city);

}  // namespace CityLanes
