/*
 * Creates the ground, the surrounding land and one object per tile from the collected meshes and
 * boxes. Make first sorts the boxes into the same grid that CityMeshes uses, then gives each tile
 * its drawn layers through Draw and its colliders on a separate child. It only reads what has been
 * collected, so anything added to the meshes later does not appear.
 */
#include "game/city/CityObjects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/city/CityPalette.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Indexed by CityMeshes::Layer, so the order must match the enum; Solid has no name because it is
// never drawn.
constexpr const char* kLayerNames[] = {"Road", "Pavement", "Buildings", "Props"};

void Draw(platform::Scene& scene, platform::Transform& parent, const char* name, const platform::ColorMeshBuilder& mesh,
          bool shadows) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    go.AddComponent<platform::MeshFilter>().setSharedMesh(mesh.Finish(name));
    auto& renderer = go.AddComponent<platform::MeshRenderer>();
    renderer.material.name = name;
    // Colours are stored per vertex, so one material serves a mesh of many colours.
    renderer.material.vertexColors = true;
    renderer.castShadows = shadows;
}

}  // namespace

void CityObjects::Make(platform::Scene& scene, platform::Transform& city, CityMeshes& meshes, float extent) {
    // Roads lie on one flat box: nothing to snag on between tiles.
    GameObject& ground = scene.CreateGameObject("Ground", &city);
    auto& base = ground.AddComponent<platform::BoxCollider>();
    base.size = {2.0f * extent + 40.0f, 1.0f, 2.0f * extent + 40.0f};
    // Half the 1 m thickness down, which puts the top of the box at height 0.
    base.center = {0, -0.5f, 0};
    platform::ColorMeshBuilder land;
    const float far = extent + 3000.0f;
    // Four strips around an open square: the first two run the full depth, the other two fill the
    // gaps between them, so none overlap.
    land.FloorRect(-far, -far, -extent, far, -0.02f, CityPalette::kLand);
    land.FloorRect(extent, -far, far, far, -0.02f, CityPalette::kLand);
    land.FloorRect(-extent, -far, extent, -extent, -0.02f, CityPalette::kLand);
    land.FloorRect(-extent, extent, extent, far, -0.02f, CityPalette::kLand);
    Draw(scene, ground.transform(), "Land", land, false);

    const int n = meshes.tilesPerSide();
    std::vector<std::vector<platform::Bounds>> boxes(std::size_t(n * n));
    for (const platform::Bounds& b : meshes.boxes()) {
        // Here extent is half the side, while CityMeshes holds the full one; both give the same
        // cell. With extent 800 and n = 8, v = 100 gives 4.5, so cell 4.
        const auto cell = [&](float v) {
            return std::clamp(int(std::floor((v + extent) / (2.0f * extent) * float(n))), 0, n - 1);
        };
        boxes[std::size_t(cell(b.center.x) * n + cell(b.center.z))].push_back(b);
    }
    for (int t = 0; t < n * n; ++t) {
        // The x cell comes first, both counted from 1: with n = 8, t = 10 is Tile2_3.
        GameObject& tile =
            scene.CreateGameObject("Tile" + std::to_string(t / n + 1) + "_" + std::to_string(t % n + 1), &city);
        for (int layer = 0; layer < CityMeshes::Solid; ++layer) {
            const auto& mesh = meshes.tile(t, CityMeshes::Layer(layer));
            if (!mesh.empty())
                Draw(scene, tile.transform(), kLayerNames[layer], mesh,
                     layer == CityMeshes::Buildings || layer == CityMeshes::Props);
        }
        const auto& solid = meshes.tile(t, CityMeshes::Solid);
        // A tile with nothing solid gets no collider object.
        if (solid.empty() && boxes[std::size_t(t)].empty()) continue;
        GameObject& colliders = scene.CreateGameObject("Solid", &tile.transform());
        if (!solid.empty())
            colliders.AddComponent<platform::MeshCollider>().SetMesh(solid.positions(), solid.indices());
        for (const platform::Bounds& b : boxes[std::size_t(t)]) {
            auto& box = colliders.AddComponent<platform::BoxCollider>();
            // Centres are in the city's coordinates and go in unshifted, so the tile objects must
            // stay at the city's origin.
            box.center = b.center;
            box.size = b.size();
        }
    }
}
