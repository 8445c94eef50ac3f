/*
 * Cuts the blocks between the streets into grids of plots and puts buildings on the rim plots and
 * on a few inner ones. Build walks the blocks, Block chooses height scale, street side and alleys,
 * and Building writes into the mesh of the tile under its centre, which ShopFront shares. All of
 * them draw from one random stream, so a draw added, dropped or moved changes what is built after
 * it.
 */
#include "game/city/CityBlocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/city/CityPalette.h"

namespace {

using platform::Color32;
using platform::ColorMeshBuilder;
using platform::Random;
using platform::Vector3;
using C = CityLayout;
using namespace CityPalette;

constexpr float kFloor = 3.2f;

// Cuts of a lot's side into plots of 22 to 40 m; the last takes what is left.
std::vector<float> Cuts(Random& random, float from, float to) {
    // Only a rest above 50 m is cut, by 40 m at most, so the last plot keeps over 10 m: 51 m cut
    // by 40 leaves 11.
    std::vector<float> cuts{from};
    while (to - cuts.back() > 50.0f) cuts.push_back(cuts.back() + random.Range(22.0f, 40.0f));
    cuts.push_back(to);
    return cuts;
}

struct Facing {
    Vector3 out;  // toward the street, or zero for none
};

void ShopFront(ColorMeshBuilder& b, Vector3 center, Vector3 size, Vector3 out, Color32 shop) {
    const float h = C::kPavementHeight;
    const bool alongX = std::fabs(out.z) > 0.5f;  // the facade runs along x
    const float width = (alongX ? size.x : size.z) - 1.0f;
    const float face = (alongX ? size.z : size.x) * 0.5f;
    const Vector3 front = center + out * (face + 0.15f);
    const Vector3 band = alongX ? Vector3{width, 3.0f, 0.3f} : Vector3{0.3f, 3.0f, width};
    b.Box({front.x, h + 1.5f, front.z}, band, shop, true);
    // Being 2 cm thicker and set 2 cm further out, the glass stands 3 cm proud of the band instead
    // of sharing its face.
    const Vector3 glass = alongX ? Vector3{width - 1.2f, 1.9f, 0.32f} : Vector3{0.32f, 1.9f, width - 1.2f};
    b.Box({front.x + out.x * 0.02f, h + 1.35f, front.z + out.z * 0.02f}, glass, Darker(kWindows, 0.8f), true);
}

void Building(CityMeshes& m, Random& random, float x0, float z0, float x1, float z1, float scale, Facing facing) {
    const float w = x1 - x0, d = z1 - z0;
    if (w < 6.0f || d < 6.0f) return;
    const bool tower = random.Value() < 0.08f * scale;
    // The upper bound grows with the scale: 4 + int(1.8) = 5 at scale 0.3, and 10 at scale 1.
    int floors = tower ? random.Range(14, 29) : random.Range(3, 4 + int(6.0f * scale));
    floors = std::max(floors, 2);
    const float height = float(floors) * kFloor + 0.8f;
    const Color32 wall = kWalls[random.Range(int(std::size(kWalls)))];
    const float base = C::kPavementHeight;
    const Vector3 center{(x0 + x1) * 0.5f, base + height * 0.5f, (z0 + z1) * 0.5f};
    const Vector3 size{w, height, d};
    ColorMeshBuilder& b = m.At(CityMeshes::Buildings, center);
    b.Box(center, size, wall, true);
    // Its top is 5 cm above the box's and its sides 15 cm out, so it caps the roof without sharing
    // a face with it.
    b.Box({center.x, base + height - 0.3f, center.z}, {w + 0.3f, 0.7f, d + 0.3f}, Darker(wall, 0.72f), true);
    // Window bands round the building, one a floor from the first up.
    for (int f = 1; f < floors; ++f)
        b.Sides({center.x, base + float(f) * kFloor + 1.5f, center.z}, {w + 0.08f, 1.3f, d + 0.08f}, kWindows);
    if (facing.out.sqrMagnitude() > 0.0f && random.Value() < 0.75f)
        ShopFront(b, center, size, facing.out, kShops[random.Range(int(std::size(kShops)))]);
    // Only the main box is recorded as solid; the roof band and shop front are just drawn.
    m.AddBox(center, size);
}

void Block(const CityLayout& c, CityMeshes& m, Random& random, int i, int j) {
    const float edge = C::kCarriageway + C::kSidewalk;
    const float lx0 = c.xs[std::size_t(i)] + edge, lx1 = c.xs[std::size_t(i + 1)] - edge;
    const float lz0 = c.zs[std::size_t(j)] + edge, lz1 = c.zs[std::size_t(j + 1)] - edge;
    // The edge takes 11 m off each side, so a block under 42 m between centre lines stays empty.
    if (lx1 - lx0 < 20.0f || lz1 - lz0 < 20.0f) return;
    // Taller toward the middle of the city.
    const float reach = std::hypot((lx0 + lx1) * 0.5f, (lz0 + lz1) * 0.5f) / (c.half() * 1.41f);
    // Full scale holds up to a reach of 0.2 and the least, 0.3, from 0.9 on; a reach of 0.5 gives
    // 0.7.
    const float scale = std::clamp(1.2f - reach, 0.3f, 1.0f);
    const std::vector<float> cx = Cuts(random, lx0, lx1), cz = Cuts(random, lz0, lz1);
    const int nx = int(cx.size()) - 1, nz = int(cz.size()) - 1;
    for (int a = 0; a < nx; ++a)
        for (int b = 0; b < nz; ++b) {
            const bool rim = a == 0 || b == 0 || a == nx - 1 || b == nz - 1;
            // The inner plots stay courtyards, but for the odd tower above the block.
            if (!rim && random.Value() > 0.12f) continue;
            // The z sides are tested first, so a corner plot gets one front, toward its z street;
            // an inner plot keeps zero and gets none.
            Facing facing{};
            if (b == 0)
                facing.out = {0, 0, -1};
            else if (b == nz - 1)
                facing.out = {0, 0, 1};
            else if (a == 0)
                facing.out = {-1, 0, 0};
            else if (a == nx - 1)
                facing.out = {1, 0, 0};
            // Alleys between neighbours; flush with the sidewalk on the street side.
            const auto gap = [&](bool street) { return street ? 0.0f : random.Range(0.4f, 2.0f); };
            // Each neighbour gives up its own 0.4 to 2 m, so an alley is 0.8 to 4 m wide.
            const float x0 = cx[std::size_t(a)] + gap(a == 0), x1 = cx[std::size_t(a + 1)] - gap(a == nx - 1);
            const float z0 = cz[std::size_t(b)] + gap(b == 0), z1 = cz[std::size_t(b + 1)] - gap(b == nz - 1);
            Building(m, random, x0, z0, x1, z1, rim ? scale : 1.0f, facing);
        }
}

}  // namespace

void CityBlocks::Build(const CityLayout& layout, CityMeshes& meshes, Random& random) {
    for (int i = 0; i + 1 < layout.streets(); ++i)
        for (int j = 0; j + 1 < layout.streets(); ++j)
            if (!layout.isPark(i, j)) Block(layout, meshes, random, i, j);
}
