/*
 * Sets up the lights of signalled junctions once, then switches their lit lamps while the traffic
 * runs. Build bakes poles, heads and unlit lamps into the shared tile meshes and gathers the
 * bright lamps in separate meshes, which Lit turns into renderers. These are kept in groups_,
 * where Show compares the traffic's state with the one last shown. Build has to run before Show,
 * which otherwise finds nothing to switch.
 */
#include "game/city/SignalLamps.h"

#include <string>

#include "game/city/CityPalette.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/traffic/TrafficComponent.h"

namespace {

using platform::ColorMeshBuilder;
using platform::Vector3;
using C = CityLayout;
using namespace CityPalette;

constexpr float kCorner = C::kCarriageway + 1.2f;
constexpr float kHeadHeight = 3.6f;

// The renderer starts disabled, so neither colour is lit until the first Show picks one. Its
// colour comes from the mesh's vertices. The returned pointer is good only as long as the new
// object lives.
platform::MeshRenderer* Lit(platform::Scene& scene, platform::Transform& parent, const std::string& name,
                            const ColorMeshBuilder& mesh) {
    auto& go = scene.CreateGameObject(name, &parent);
    go.AddComponent<platform::MeshFilter>().setSharedMesh(mesh.Finish(name));
    auto& r = go.AddComponent<platform::MeshRenderer>();
    r.material.vertexColors = true;
    r.material.emissive = true;
    r.castShadows = false;
    r.setEnabled(false);
    return &r;
}

}  // namespace

void SignalLamps::Build(const CityLayout& c, CityMeshes& meshes, platform::Scene& scene, platform::Transform& parent) {
    // Headings as in the lanes: north, east, south, west; north and south are signal group 0.
    const Vector3 forward[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int i = 0; i < c.streets(); ++i)
        for (int j = 0; j < c.streets(); ++j) {
            const int k = c.junction(i, j);
            if (!c.signals[std::size_t(k)]) continue;
            const Vector3 center{c.xs[std::size_t(i)], C::kPavementHeight, c.zs[std::size_t(j)]};
            ColorMeshBuilder red[2], green[2];
            for (int h = 0; h < 4; ++h) {
                // Right is the heading turned a quarter clockwise seen from above: north (0, 0, 1)
                // gives (1, 0, 0), so that pole stands toward +x and -z of the centre.
                const Vector3 f = forward[h], right{f.z, 0, -f.x};
                // Before the stop line on the approach's kerb side, facing the cars that come.
                const Vector3 pole = center + right * kCorner - f * kCorner;
                auto& props = meshes.At(CityMeshes::Props, pole);
                props.Box(pole + Vector3{0, kHeadHeight * 0.5f, 0}, {0.16f, kHeadHeight, 0.16f}, kFurniture, true);
                const Vector3 head = pole + Vector3{0, kHeadHeight + 0.45f, 0} - right * 0.3f;
                const Vector3 headSize = std::fabs(f.x) > 0.5f ? Vector3{0.3f, 1.0f, 0.4f} : Vector3{0.4f, 1.0f, 0.3f};
                props.Box(head, headSize, Darker(kFurniture, 0.6f), true);
                meshes.AddBox(pole + Vector3{0, kHeadHeight * 0.5f, 0}, {0.3f, kHeadHeight, 0.3f});
                // Half the head's depth plus half the lamp's, 0.15 + 0.02, rests the lamp's back
                // on the head's front.
                const Vector3 face = head - f * 0.17f;
                const Vector3 lamp =
                    std::fabs(f.x) > 0.5f ? Vector3{0.04f, 0.24f, 0.24f} : Vector3{0.24f, 0.24f, 0.04f};
                const int g = h % 2 == 0 ? 0 : 1;
                props.Box(face + Vector3{0, 0.25f, 0}, lamp, {70, 20, 18, 255});
                props.Box(face - Vector3{0, 0.25f, 0}, lamp, {18, 60, 30, 255});
                // The dark lamp stays in place, so the lit one sits 0.01 nearer the driver; with
                // their faces at the same depth the two would flicker.
                red[g].Box(face + Vector3{0, 0.25f, 0} - f * 0.01f, lamp, {255, 50, 40, 255});
                green[g].Box(face - Vector3{0, 0.25f, 0} - f * 0.01f, lamp, {60, 255, 120, 255});
            }
            for (int g = 0; g < 2; ++g) {
                const std::string name = "Signal" + std::to_string(i) + "_" + std::to_string(j) + (g ? "EW" : "NS");
                groups_.push_back(
                    {k, g, Lit(scene, parent, name + "Red", red[g]), Lit(scene, parent, name + "Green", green[g])});
            }
        }
}

void SignalLamps::Show(const platform::TrafficComponent& traffic) {
    for (Group& g : groups_) {
        const int green = traffic.IsGreen(g.junction, g.signalGroup) ? 1 : 0;
        // The initial -1 matches neither 0 nor 1, so the first call sets both renderers; later
        // ones touch them only on a change.
        if (green == g.shown) continue;
        g.shown = green;
        g.red->setEnabled(green == 0);
        g.green->setEnabled(green == 1);
    }
}
