#pragma once

#include "game/city/CityMeshes.h"
#include "platform/core/Random.h"
#include "platform/render/Mesh.h"

// Lamps, trees, benches and bins, each drawn into the props of its tile and solid as a box. Placed by
// the point on the ground under them and, where they have a front, the way it faces (along x or z).
class StreetFurniture {
public:
    explicit StreetFurniture(CityMeshes& meshes);

    // The pole at base, its arm and lamp reaching toward the road.
    void Lamp(platform::Vector3 base, platform::Vector3 toRoad);
    void Tree(platform::Vector3 base, platform::Random& random);
    // The seat faces `facing`, its back behind.
    void Bench(platform::Vector3 base, platform::Vector3 facing);
    void Bin(platform::Vector3 base);

private:
    void Part(const platform::Mesh& mesh, platform::Vector3 at, platform::Vector3 size, platform::Color32 color);

    CityMeshes& m_;
    platform::Mesh box_;
    platform::Mesh sphere_;
};
