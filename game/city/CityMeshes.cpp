/*
 * Maps a point to the mesh builder of its tile, on a square grid centred on the origin.
 */
#include "game/city/CityMeshes.h"

#include <algorithm>
#include <cmath>

CityMeshes::CityMeshes(float extent, int tilesPerSide)
    : extent_(extent), tiles_(std::max(1, tilesPerSide)), meshes_(std::size_t(tiles_ * tiles_ * kLayers)) {}

platform::ColorMeshBuilder& CityMeshes::At(Layer layer, platform::Vector3 p) {
    const auto cell = [&](float v) {
        const float t = (v + extent_ * 0.5f) / extent_ * float(tiles_);
        // NaN cannot be cast to int, so it goes to cell 0; points outside clamp to the border
        // tiles.
        return std::clamp(int(std::isfinite(t) ? std::floor(t) : 0.0f), 0, tiles_ - 1);
    };
    return tile(cell(p.x) * tiles_ + cell(p.z), layer);
}
