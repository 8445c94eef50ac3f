/*
 * Assembles street furniture from boxes and spheres. The drawn pieces go to the props of the tile
 * they stand in, some straight through its builder and others through Part, which scales one of
 * two shared unit meshes. Each method then adds a simpler solid box, so drawn shape and collision
 * are separate numbers to change together.
 */
#include "game/city/StreetFurniture.h"

#include <cmath>

#include "game/city/CityPalette.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using platform::Vector3;
using namespace CityPalette;

constexpr platform::Color32 kSeat{150, 112, 74, 255};

// A size given along a direction (x or z), up, and across it, in world axes.
Vector3 Sized(Vector3 along, float a, float y, float c) {
    // Only the axis matters, not the sign, so -x and +x give the same box.
    return std::fabs(along.x) > 0.5f ? Vector3{a, y, c} : Vector3{c, y, a};
}

}  // namespace

StreetFurniture::StreetFurniture(CityMeshes& meshes)
    : m_(meshes), box_(platform::PrimitiveMeshes::Box({1, 1, 1})), sphere_(platform::PrimitiveMeshes::Sphere(0.5f, 8)) {
}

void StreetFurniture::Part(const platform::Mesh& mesh, Vector3 at, Vector3 size, platform::Color32 color) {
    m_.At(CityMeshes::Props, at).Append(mesh, at, platform::Quaternion::identity(), size, color);
}

void StreetFurniture::Lamp(Vector3 base, Vector3 toRoad) {
    auto& b = m_.At(CityMeshes::Props, base);
    b.Sides(base + Vector3{0, 3.0f, 0}, {0.16f, 6.0f, 0.16f}, kFurniture);
    // The arm spans -0.05 to 1.45 from the pole's centre, so it starts inside the pole.
    b.Box(base + toRoad * 0.7f + Vector3{0, 5.95f, 0}, Sized(toRoad, 1.5f, 0.1f, 0.1f), kFurniture);
    b.Box(base + toRoad * 1.35f + Vector3{0, 5.85f, 0}, Sized(toRoad, 0.62f, 0.16f, 0.34f), kLampGlass);
    m_.AddBox(base + Vector3{0, 3.0f, 0}, {0.3f, 6.0f, 0.3f});
}

void StreetFurniture::Tree(Vector3 base, platform::Random& random) {
    const float grow = random.Range(0.85f, 1.2f);
    // One crown in most trees, a second on top in a few: the streets hold a thousand of them.
    m_.At(CityMeshes::Props, base).Sides(base + Vector3{0, 1.3f * grow, 0}, {0.28f, 2.6f * grow, 0.28f}, kTrunk);
    // Drawn for every tree, twin or not, so each tree takes the same two calls from the random
    // sequence.
    const bool twin = random.Value() < 0.3f;
    Part(sphere_, base + Vector3{0, 3.7f * grow, 0}, Vector3{3.6f, 3.2f, 3.6f} * grow, twin ? kLeaves : kLeavesLight);
    if (twin) Part(sphere_, base + Vector3{0.5f, 5.0f * grow, 0.3f}, Vector3{2.2f, 2.0f, 2.2f} * grow, kLeavesLight);
    // This box ignores grow: small and large trees are equally solid.
    m_.AddBox(base + Vector3{0, 1.5f, 0}, {0.5f, 3.0f, 0.5f});
}

void StreetFurniture::Bench(Vector3 base, Vector3 facing) {
    const Vector3 side{facing.z, 0, -facing.x};
    Part(box_, base + Vector3{0, 0.45f, 0}, Sized(side, 1.8f, 0.08f, 0.5f), kSeat);
    Part(box_, base - facing * 0.26f + Vector3{0, 0.78f, 0}, Sized(side, 1.8f, 0.42f, 0.06f), kSeat);
    for (float leg : {-0.75f, 0.75f})
        Part(box_, base + side * leg + Vector3{0, 0.22f, 0}, Sized(side, 0.08f, 0.45f, 0.48f), kFurniture);
    // Shifted back and 0.62 deep, it reaches from 0.26 before the base to 0.36 behind, enclosing
    // seat and backrest.
    m_.AddBox(base - facing * 0.05f + Vector3{0, 0.45f, 0}, Sized(side, 1.8f, 0.9f, 0.62f));
}

void StreetFurniture::Bin(Vector3 base) {
    m_.At(CityMeshes::Props, base).Sides(base + Vector3{0, 0.45f, 0}, {0.55f, 0.9f, 0.55f}, kFurniture);
    Part(box_, base + Vector3{0, 0.93f, 0}, {0.62f, 0.06f, 0.62f}, Darker(kFurniture, 0.7f));
    m_.AddBox(base + Vector3{0, 0.45f, 0}, {0.55f, 0.9f, 0.55f});
}
