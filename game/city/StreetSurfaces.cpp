/*
 * Lays the ground of the city: asphalt, painted markings, raised blocks and the outer sidewalk
 * with its wall. Build runs these as four separate passes over the same layout, each appending to
 * the tile meshes. Markings are described in a street's own coordinates and turned into world
 * quads by Strip, while blocks and edges are worked out directly in world axes. Pavement and kerbs
 * are written twice, to a drawn mesh and to a solid one, and the two have to agree in height.
 */
#include "game/city/StreetSurfaces.h"

#include <algorithm>
#include <cmath>

#include "game/city/CityPalette.h"

namespace {

using platform::Color32;
using platform::ColorMeshBuilder;
using platform::Vector3;
using C = CityLayout;
using namespace CityPalette;

// Lifts the paint off the asphalt, which lies at 0; at the same height the two would flicker.
constexpr float kPaintHeight = 0.02f;
constexpr float kWallHeight = 3.2f;
constexpr float kWallThickness = 1.0f;

// A painted strip on a street: a from a0 to a1 along it, c from c0 to c1 across (to the right of along).
struct Street {
    Vector3 origin, along, right;
    float length;
    Vector3 At(float a, float c) const { return origin + along * a + right * c + Vector3{0, kPaintHeight, 0}; }
};

// The strip goes whole into the tile under its midpoint, even where it crosses a tile border.
// Callers mirror strips with a side of -1, which makes c0 greater than c1 and reverses the order
// of the corners.
void Strip(CityMeshes& m, const Street& s, float a0, float a1, float c0, float c1, Color32 color) {
    const Vector3 p0 = s.At(a0, c0), p1 = s.At(a0, c1), p2 = s.At(a1, c1), p3 = s.At(a1, c0);
    m.At(CityMeshes::Road, (p0 + p2) * 0.5f).UpQuad(p0, p1, p2, p3, color);
}

// Give-way lines are dashed across the lanes, stop lines solid.
void StopLine(CityMeshes& m, const Street& s, float a, bool giveWay, float side) {
    // Side 1 covers the half to the right of along, -1 the left half, so a line spans just the
    // lanes that approach it.
    const float c0 = 0.25f * side, c1 = (C::kCarriageway - 0.3f) * side;
    if (!giveWay) {
        Strip(m, s, a - 0.2f, a + 0.2f, c0, c1, kPaint);
        return;
    }
    // Dashes are 0.6 wide with gaps of 0.4, and one that would come within 0.2 of the kerb is
    // dropped rather than cut.
    for (float c = 0.25f; c + 0.6f <= C::kCarriageway - 0.2f; c += 1.0f)
        Strip(m, s, a - 0.15f, a + 0.15f, c * side, (c + 0.6f) * side, kPaint);
}

// The bars run lengthwise along the street and cover both halves of the carriageway, 0.5 wide and
// 0.5 apart.
void Zebra(CityMeshes& m, const Street& s, float a0, float a1) {
    for (float c = -C::kCarriageway + 0.5f; c + 0.5f <= C::kCarriageway - 0.4f; c += 1.0f)
        Strip(m, s, a0, a1, c, c + 0.5f, kPaint);
}

void Markings(CityMeshes& m, const Street& s, bool yieldAtStart, bool yieldAtEnd) {
    const float a0 = C::kStopLine, a1 = s.length - C::kStopLine;
    // Where the two stop lines would meet or cross, the stretch stays unpainted, crossings
    // included.
    if (a1 <= a0) return;
    for (float side : {-1.0f, 1.0f}) {
        Strip(m, s, a0, a1, 0.1f * side, 0.22f * side, kYellow);
        Strip(m, s, a0, a1, (C::kCarriageway - 0.45f) * side, (C::kCarriageway - 0.3f) * side, kPaint);
        // Lane dashes are 3 long with gaps of 6. A dash has to end at least 1 before the stop
        // line's position, so short stretches may have none.
        for (float a = a0 + 2.0f; a + 3.0f <= a1 - 1.0f; a += 9.0f)
            Strip(m, s, a, a + 3.0f, C::kLaneWidth * side - 0.06f, C::kLaneWidth * side + 0.06f, kPaint);
    }
    // Traffic toward the end keeps to the right of along; toward the start, to the left.
    StopLine(m, s, a1 - 0.3f, yieldAtEnd, 1.0f);
    StopLine(m, s, a0 + 0.3f, yieldAtStart, -1.0f);
    // The crossing lies between the kerb line of the street it meets and the stop line, so cars
    // halt before it.
    Zebra(m, s, C::kCarriageway + 0.4f, C::kStopLine - 0.7f);
    Zebra(m, s, s.length - C::kStopLine + 0.7f, s.length - C::kCarriageway - 0.4f);
}

// Column means the street running along z. A yields value of 1 makes that street give way and 2
// the one along x; with anything else both get solid stop lines.
bool Yields(const CityLayout& c, int i, int j, bool column) {
    const int y = c.yields[std::size_t(c.junction(i, j))];
    return column ? y == 1 : y == 2;
}

void StreetPaint(const CityLayout& c, CityMeshes& m) {
    const int n = c.streets();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n; ++j) {
            const float x = c.xs[std::size_t(i)], z0 = c.zs[std::size_t(j)], z1 = c.zs[std::size_t(j + 1)];
            Markings(m, {{x, 0, z0}, {0, 0, 1}, {1, 0, 0}, z1 - z0}, Yields(c, i, j, true), Yields(c, i, j + 1, true));
            const float z = c.zs[std::size_t(i)], x0 = c.xs[std::size_t(j)], x1 = c.xs[std::size_t(j + 1)];
            // For a street along x, i counts along z and j along x, so the junction indices are
            // swapped against the call above. Its right is -z, which keeps the side of travel the
            // same as for streets along z.
            Markings(m, {{x0, 0, z}, {1, 0, 0}, {0, 0, -1}, x1 - x0}, Yields(c, j, i, false),
                     Yields(c, j + 1, i, false));
        }
}

// A raised slab from (x0, z0) to (x1, z1) with a kerb sloping down to the road all round, mitred at
// the corners; the inner part (inset) in its own colour.
void Slab(CityMeshes& m, float x0, float z0, float x1, float z1, float inset, Color32 inner, bool mown) {
    const float h = C::kPavementHeight, k = C::kKerb;
    const Vector3 mid{(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f};
    ColorMeshBuilder& pave = m.At(CityMeshes::Pavement, mid);
    ColorMeshBuilder& solid = m.At(CityMeshes::Solid, mid);
    const Vector3 o[4] = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
    const Vector3 t[4] = {{x0 + k, h, z0 + k}, {x0 + k, h, z1 - k}, {x1 - k, h, z1 - k}, {x1 - k, h, z0 + k}};
    // Each side joins two neighbouring corners at road level to the same two on top, set in by the
    // kerb's width; the modulo closes the ring from the last corner to the first.
    for (int e = 0; e < 4; ++e) {
        const int f = (e + 1) % 4;
        pave.UpQuad(o[e], o[f], t[f], t[e], kKerb);
        solid.UpQuad(o[e], o[f], t[f], t[e], kKerb);
    }
    // The solid top is a single quad, as the colour divisions below matter only to what is drawn.
    solid.UpQuad(t[0], t[1], t[2], t[3], kSidewalk);
    const float ax0 = x0 + k, az0 = z0 + k, ax1 = x1 - k, az1 = z1 - k;
    const float ix0 = ax0 + inset, iz0 = az0 + inset, ix1 = ax1 - inset, iz1 = az1 - inset;
    // A block too narrow for anything inside its sidewalk is paved all over; going on would give
    // inverted rectangles.
    if (ix1 <= ix0 || iz1 <= iz0) {
        pave.FloorRect(ax0, az0, ax1, az1, h, kSidewalk);
        return;
    }
    // The first two strips take the full width with the corners, the next two fit between them, so
    // no two overlap.
    pave.FloorRect(ax0, az0, ax1, iz0, h, kSidewalk);
    pave.FloorRect(ax0, iz1, ax1, az1, h, kSidewalk);
    pave.FloorRect(ax0, iz0, ix0, iz1, h, kSidewalk);
    pave.FloorRect(ix1, iz0, ax1, iz1, h, kSidewalk);
    if (!mown) {
        pave.FloorRect(ix0, iz0, ix1, iz1, h, inner);
        return;
    }
    // A lawn mown in stripes: its extent and the rider's speed read at a glance.
    int stripe = 0;
    // The last stripe is cut at the lawn's edge: a depth of 34 gives stripes of 10, 10, 10 and 4.
    for (float z = iz0; z < iz1; z += 10.0f, ++stripe)
        pave.FloorRect(ix0, z, ix1, std::min(z + 10.0f, iz1), h, stripe % 2 == 0 ? inner : kGrassMown);
}

// The inset leaves out the kerb, which Slab takes off first, so the grass begins exactly kSidewalk
// in from the carriageway. CityPark::Build uses the same distance for its lawn and has to follow
// any change here.
void Blocks(const CityLayout& c, CityMeshes& m) {
    for (int i = 0; i + 1 < c.streets(); ++i)
        for (int j = 0; j + 1 < c.streets(); ++j)
            Slab(m, c.xs[std::size_t(i)] + C::kCarriageway, c.zs[std::size_t(j)] + C::kCarriageway,
                 c.xs[std::size_t(i + 1)] - C::kCarriageway, c.zs[std::size_t(j + 1)] - C::kCarriageway,
                 C::kSidewalk - C::kKerb, kGrass, c.isPark(i, j));
}

// Beyond the ring road: a last sidewalk and the wall that ends the world.
void Edge(const CityLayout& c, CityMeshes& m) {
    const float h = c.half(), in = h + C::kCarriageway, out = h + C::kCarriageway + C::kSidewalk;
    const float wall = out + kWallThickness;
    for (int side = 0; side < 4; ++side) {
        // Each side's strip runs the whole length, the corners going to the strips along x.
        const bool alongX = side < 2;
        // Sides 0 and 1 are the strips at -z and +z, 2 and 3 those at -x and +x; s also turns the
        // kerb and the wall outward.
        const float s = side % 2 == 0 ? -1.0f : 1.0f;
        float x0, z0, x1, z1;
        if (alongX)
            x0 = -out, x1 = out, z0 = s < 0 ? -out : in, z1 = s < 0 ? -in : out;
        else
            z0 = -in, z1 = in, x0 = s < 0 ? -out : in, x1 = s < 0 ? -in : out;
        ColorMeshBuilder& pave = m.At(CityMeshes::Pavement, {(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f});
        ColorMeshBuilder& solid = m.At(CityMeshes::Solid, {(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f});
        // The kerb on the road's side, then the flat walk.
        const float kh = C::kPavementHeight, k = C::kKerb * s;
        Vector3 a, b, p, q;
        if (alongX) {
            const float edge = s < 0 ? -in : in;
            a = {-in, 0, edge}, b = {in, 0, edge}, p = {in, kh, edge + k}, q = {-in, kh, edge + k};
            // The kerb's width is left out here, since the sloping quad fills it. The two corner
            // pieces that follow have no road beside them and keep their full depth.
            pave.FloorRect(-in, s < 0 ? z0 : z0 + C::kKerb, in, s < 0 ? z1 - C::kKerb : z1, kh, kSidewalk);
            pave.FloorRect(x0, z0, -in, z1, kh, kSidewalk);
            pave.FloorRect(in, z0, x1, z1, kh, kSidewalk);
            solid.FloorRect(x0, z0, x1, z1, kh, kSidewalk);
        } else {
            const float edge = s < 0 ? -in : in;
            a = {edge, 0, -in}, b = {edge, 0, in}, p = {edge + k, kh, in}, q = {edge + k, kh, -in};
            pave.FloorRect(s < 0 ? x0 : x0 + C::kKerb, z0, s < 0 ? x1 - C::kKerb : x1, z1, kh, kSidewalk);
            solid.FloorRect(x0, z0, x1, z1, kh, kSidewalk);
        }
        pave.UpQuad(a, b, p, q, kKerb);
        solid.UpQuad(a, b, p, q, kKerb);
        // The wall, on the outer edge.
        const Vector3 size =
            alongX ? Vector3{2 * wall, kWallHeight, kWallThickness} : Vector3{kWallThickness, kWallHeight, 2 * wall};
        // Half the thickness beyond out puts the wall's inner face on the sidewalk's outer edge.
        // Its length of 2 * wall carries it through the corners, leaving no gap.
        const Vector3 center = alongX ? Vector3{0, kWallHeight * 0.5f, s * (out + kWallThickness * 0.5f)}
                                      : Vector3{s * (out + kWallThickness * 0.5f), kWallHeight * 0.5f, 0};
        ColorMeshBuilder& walls = m.At(CityMeshes::Buildings, center);
        walls.Box(center, size, kWall, true);
        // Adding 0.2 - kWallHeight to the size leaves a cap 0.2 high, resting on the wall from 3.2
        // to 3.4 and jutting out 0.1 all round.
        walls.Box(center + Vector3{0, kWallHeight * 0.5f + 0.1f, 0}, size + Vector3{0.2f, 0.2f - kWallHeight, 0.2f},
                  kWallCap, true);
        // Raising the centre by 1 and the height by 2 keeps the foot at 0 while the solid wall
        // reaches 5.2, above the drawn one.
        m.AddBox(center + Vector3{0, 1.0f, 0}, size + Vector3{0, 2.0f, 0});
    }
}

void Asphalt(const CityLayout& c, CityMeshes& m) {
    const float reach = c.half() + C::kCarriageway + C::kSidewalk;
    const int n = m.tilesPerSide();
    // One rectangle per tile, together covering the square up to the wall's inner face: a reach of
    // 300 with 4 tiles a side gives steps of 150. It runs on under the blocks as well.
    const float step = 2.0f * reach / float(n);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const float x0 = -reach + step * float(a), z0 = -reach + step * float(b);
            m.At(CityMeshes::Road, {x0 + step * 0.5f, 0, z0 + step * 0.5f})
                .FloorRect(x0, z0, x0 + step, z0 + step, 0.0f, kAsphalt);
        }
}

}  // namespace

// Distance from the origin to the wall's outer face, the same sum as wall in Edge; the two have to
// change together.
float StreetSurfaces::Extent(const CityLayout& layout) {
    return layout.half() + C::kCarriageway + C::kSidewalk + kWallThickness;
}

void StreetSurfaces::Build(const CityLayout& layout, CityMeshes& meshes) {
    Asphalt(layout, meshes);
    StreetPaint(layout, meshes);
    Blocks(layout, meshes);
    Edge(layout, meshes);
}
