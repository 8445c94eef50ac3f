#pragma once

#include <vector>

#include "platform/core/Bounds.h"
#include "platform/render/ColorMeshBuilder.h"

// What the city's builders make, gathered by kind of surface and by square tile of the city, so that
// each tile draws as a few large meshes and a far tile can be left out whole. Boxes are the solid
// parts of buildings and props; the solid mesh is the ground above the road that can be ridden.
class CityMeshes {
public:
    enum Layer { Road, Pavement, Buildings, Props, Solid, kLayers };

    CityMeshes(float extent, int tilesPerSide);

    // The builder of a layer for the tile under p.
    platform::ColorMeshBuilder& At(Layer layer, platform::Vector3 p);
    void AddBox(platform::Vector3 center, platform::Vector3 size) { boxes_.emplace_back(center, size); }

    int tilesPerSide() const { return tiles_; }
    platform::ColorMeshBuilder& tile(int index, Layer layer) { return meshes_[std::size_t(index * kLayers + layer)]; }
    const std::vector<platform::Bounds>& boxes() const { return boxes_; }

private:
    float extent_;
    int tiles_;
    std::vector<platform::ColorMeshBuilder> meshes_;
    std::vector<platform::Bounds> boxes_;
};
