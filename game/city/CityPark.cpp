#include "game/city/CityPark.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "game/city/CityPalette.h"
#include "game/city/StreetFurniture.h"
#include "platform/core/Mathf.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using platform::Color32;
using platform::Mesh;
using platform::Quaternion;
using platform::Vector3;
using C = CityLayout;
using namespace CityPalette;

// The bowl's cross-section from its floor outward: radius, height above the lawn.
struct Profile {
    float r, y;
};

constexpr float kFloorRadius = 12.0f;
constexpr float kBankRadius = 20.0f;
constexpr float kRimRadius = 21.5f;
constexpr float kOuterRadius = 33.5f;
constexpr float kBowlHeight = 4.0f;
constexpr int kBowlSegments = 36;

std::array<Profile, 9> BowlProfile() {
    std::array<Profile, 9> p{};
    // The bank steepens toward its top (45 degrees there), then a flat rim and a gentle slope down outside.
    for (int k = 0; k <= 6; ++k) {
        const float t = float(k) / 6.0f;
        p[std::size_t(k)] = {kFloorRadius + (kBankRadius - kFloorRadius) * t, kBowlHeight * t * t};
    }
    p[7] = {kRimRadius, kBowlHeight};
    p[8] = {kOuterRadius, 0.0f};
    return p;
}

void Bowl(CityMeshes& m, Vector3 center) {
    const auto profile = BowlProfile();
    auto& look = m.At(CityMeshes::Props, center);
    auto& solid = m.At(CityMeshes::Solid, center);
    for (int s = 0; s < kBowlSegments; ++s) {
        const float a0 = 2.0f * platform::Mathf::PI * float(s) / kBowlSegments;
        const float a1 = 2.0f * platform::Mathf::PI * float(s + 1) / kBowlSegments;
        const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
            const Profile in = profile[k], out = profile[k + 1];
            const float base = C::kPavementHeight + 0.01f;
            const Vector3 p0 = center + d0 * in.r + Vector3{0, base + in.y, 0};
            const Vector3 p1 = center + d1 * in.r + Vector3{0, base + in.y, 0};
            const Vector3 p2 = center + d1 * out.r + Vector3{0, base + out.y, 0};
            const Vector3 p3 = center + d0 * out.r + Vector3{0, base + out.y, 0};
            const Color32 color =
                k < 6 ? ((s / 3) % 2 == 0 ? kBowl : Darker(kBowl, 0.9f)) : (k == 6 ? kBowlRim : Darker(kGrass, 0.92f));
            look.UpQuad(p0, p1, p2, p3, color);
            solid.UpQuad(p0, p1, p2, p3, color);
        }
    }
}

// A wedge rising along +Z (or falling, turned about), drawn and solid alike.
void Ramp(CityMeshes& m, const Mesh& ramp, Vector3 at, Vector3 size, float yaw, Color32 color) {
    const Quaternion turn = Quaternion::Euler(0, yaw, 0);
    const Vector3 middle = at + Vector3{0, C::kPavementHeight + size.y * 0.5f, 0};
    m.At(CityMeshes::Props, at).Append(ramp, middle, turn, size, color);
    m.At(CityMeshes::Solid, at).Append(ramp, middle, turn, size, color);
}

void Table(CityMeshes& m, Vector3 at, Vector3 size) {
    const Vector3 middle = at + Vector3{0, C::kPavementHeight + size.y * 0.5f, 0};
    m.At(CityMeshes::Props, at).Box(middle, size, kRampEdge, true);
    m.AddBox(middle, size);
}

// A quarter pipe rising toward -Z (facing 1) or +Z (facing -1): a curved wall up to a deck, its back
// straight down.
void QuarterPipe(CityMeshes& m, Vector3 at, float width, float height, float facing) {
    constexpr int kSteps = 8;
    const float radius = height, deck = 2.0f, base = C::kPavementHeight + 0.01f;
    auto& look = m.At(CityMeshes::Props, at);
    auto& solid = m.At(CityMeshes::Solid, at);
    // Profile from the foot of the curve (z = 0) back to the deck's end, z growing away from the rider.
    const auto point = [&](float x, float z, float y) { return at + Vector3{x, base + y, -facing * z}; };
    const float hw = width * 0.5f;
    for (int k = 0; k < kSteps; ++k) {
        const float a0 = 0.5f * platform::Mathf::PI * float(k) / kSteps;
        const float a1 = 0.5f * platform::Mathf::PI * float(k + 1) / kSteps;
        const float z0 = radius * std::sin(a0), y0 = radius * (1 - std::cos(a0));
        const float z1 = radius * std::sin(a1), y1 = radius * (1 - std::cos(a1));
        const Color32 color = k % 2 == 0 ? kRampAccent : Darker(kRampAccent, 0.92f);
        look.UpQuad(point(-hw, z0, y0), point(hw, z0, y0), point(hw, z1, y1), point(-hw, z1, y1), color);
        solid.UpQuad(point(-hw, z0, y0), point(hw, z0, y0), point(hw, z1, y1), point(-hw, z1, y1), color);
    }
    look.UpQuad(point(-hw, radius, height), point(hw, radius, height), point(hw, radius + deck, height),
                point(-hw, radius + deck, height), kRampEdge);
    solid.UpQuad(point(-hw, radius, height), point(hw, radius, height), point(hw, radius + deck, height),
                 point(-hw, radius + deck, height), kRampEdge);
    // The back and the sides as a solid box, so that nothing rides into it from behind.
    const Vector3 back = at + Vector3{0, base + height * 0.5f, -facing * (radius + deck * 0.5f)};
    look.Box(back, {width, height, deck}, kRampEdge, true);
    m.AddBox(back, {width, height, deck});
}

// A line of rollers to pump along: each a ramp up and one down.
void Rollers(CityMeshes& m, const Mesh& ramp, Vector3 from, int humps) {
    for (int k = 0; k < humps; ++k) {
        const Vector3 at = from + Vector3{0, 0, 8.0f * float(k)};
        Ramp(m, ramp, at, {3.5f, 0.7f, 3.0f}, 0.0f, kRampAccent);
        Ramp(m, ramp, at + Vector3{0, 0, 3.0f}, {3.5f, 0.7f, 3.0f}, 180.0f, Darker(kRampAccent, 0.9f));
    }
}

// A paved path round the lawn with trees and benches along its outer side.
void Walk(CityMeshes& m, StreetFurniture& furniture, platform::Random& random, Vector3 mid, float hx, float hz,
          float clearX) {
    const float inset = 7.0f, width = 4.0f, y = C::kPavementHeight + 0.012f;
    const float x0 = mid.x - hx + inset, x1 = mid.x + hx - inset, z0 = mid.z - hz + inset, z1 = mid.z + hz - inset;
    auto& path = m.At(CityMeshes::Pavement, mid);
    path.FloorRect(x0, z0, x1, z0 + width, y, kSidewalk);
    path.FloorRect(x0, z1 - width, x1, z1, y, kSidewalk);
    path.FloorRect(x0, z0 + width, x0 + width, z1 - width, y, kSidewalk);
    path.FloorRect(x1 - width, z0 + width, x1, z1 - width, y, kSidewalk);
    const Vector3 up{0, C::kPavementHeight, 0};
    // Trees leave the line of the jumps clear (clearX).
    for (float x = x0 + 6.0f; x < x1 - 4.0f; x += 13.0f) {
        if (random.Value() < 0.8f && std::fabs(x - clearX) > 5.0f)
            furniture.Tree(Vector3{x, 0, z0 - 3.0f} + up, random);
        if (random.Value() < 0.8f && std::fabs(x + 6.0f - clearX) > 5.0f)
            furniture.Tree(Vector3{x + 6.0f, 0, z1 + 3.0f} + up, random);
    }
    for (float z = z0 + 6.0f; z < z1 - 4.0f; z += 13.0f) {
        if (random.Value() < 0.8f) furniture.Tree(Vector3{x0 - 3.0f, 0, z} + up, random);
        if (random.Value() < 0.8f) furniture.Tree(Vector3{x1 + 3.0f, 0, z + 6.0f} + up, random);
    }
    for (float x = x0 + 20.0f; x < x1 - 10.0f; x += 40.0f) {
        furniture.Bench(Vector3{x, 0, z0 + width + 0.8f} + up, {0, 0, 1});
        furniture.Bench(Vector3{x, 0, z1 - width - 0.8f} + up, {0, 0, -1});
    }
}

// Groves on the open lawn: trees in clumps, kept clear of every ride.
struct KeepOut {
    Vector3 center;
    float radius;
};

void Groves(StreetFurniture& furniture, platform::Random& random, Vector3 mid, float hx, float hz,
            std::span<const KeepOut> rides) {
    const float reach = 16.0f;
    for (float x = mid.x - hx + reach; x < mid.x + hx - reach; x += 7.0f)
        for (float z = mid.z - hz + reach; z < mid.z + hz - reach; z += 7.0f) {
            // Clumps, not a scatter: a slow wave decides where trees may grow.
            const float wave = std::sin(x * 0.045f + float(mid.x)) * std::cos(z * 0.05f);
            if (wave < 0.55f || random.Value() < 0.35f) continue;
            const Vector3 at{x + random.Range(-2.0f, 2.0f), C::kPavementHeight, z + random.Range(-2.0f, 2.0f)};
            bool clear = true;
            for (const KeepOut& k : rides) clear = clear && std::hypot(at.x - k.center.x, at.z - k.center.z) > k.radius;
            if (clear) furniture.Tree(at, random);
        }
}

}  // namespace

void CityPark::Build(const CityLayout& c, CityMeshes& m) {
    const float edge = C::kCarriageway + C::kSidewalk;
    const float x0 = c.xs[std::size_t(c.parkI)] + edge, x1 = c.xs[std::size_t(c.parkI + 1)] - edge;
    const float z0 = c.zs[std::size_t(c.parkJ)] + edge, z1 = c.zs[std::size_t(c.parkJ + 1)] - edge;
    const float hx = (x1 - x0) * 0.5f, hz = (z1 - z0) * 0.5f;
    const Vector3 mid{(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f};
    if (hx < 40.0f || hz < 40.0f) return;
    platform::Random random(std::uint64_t(std::uint32_t(c.seed)) * 31u + 5u);
    StreetFurniture furniture(m);
    const Mesh ramp = platform::PrimitiveMeshes::Ramp({1, 1, 1});
    // The bowl in one half of the lawn, the jumps in the other, run along z.
    const float inner = 14.0f;  // inside the path
    const float lane = -(hx - inner - 6.0f);
    Walk(m, furniture, random, mid, hx, hz, mid.x + lane);
    const Vector3 bowl =
        mid + Vector3{std::max(0.0f, hx - inner - kOuterRadius), 0, -std::max(0.0f, hz - inner - kOuterRadius) * 0.4f};
    Bowl(m, bowl);
    const Vector3 jump = mid + Vector3{lane, 0, -std::min(12.0f, hz - 40.0f)};
    Ramp(m, ramp, jump + Vector3{0, 0, -9.0f}, {4.5f, 1.6f, 7.0f}, 0.0f, kRampAccent);
    Table(m, jump, {4.5f, 1.6f, 11.0f});
    Ramp(m, ramp, jump + Vector3{0, 0, 9.0f}, {4.5f, 1.6f, 7.0f}, 180.0f, kRampAccent);
    // A gap jump beyond the table, when the lawn is long enough for the run out.
    if (hz > 60.0f) {
        Ramp(m, ramp, jump + Vector3{0, 0, 26.0f}, {4.0f, 1.9f, 6.0f}, 0.0f, kRampAccent);
        Ramp(m, ramp, jump + Vector3{0, 0, 40.0f}, {4.0f, 1.9f, 8.0f}, 180.0f, kRampAccent);
    }
    Ramp(m, ramp, jump + Vector3{10.0f, 0, -14.0f}, {3.5f, 0.8f, 4.0f}, 0.0f, kRampAccent);
    Ramp(m, ramp, jump + Vector3{10.0f, 0, 8.0f}, {3.5f, 1.4f, 5.5f}, 0.0f, Darker(kRampAccent, 0.9f));
    Rollers(m, ramp, mid + Vector3{lane + 22.0f, 0, -20.0f}, 5);
    const Vector3 pipe =
        mid + Vector3{std::min(0.0f, hx - inner - 2.0f * kOuterRadius - 12.0f) * 0.3f, 0, hz - inner - 10.0f};
    QuarterPipe(m, pipe, 16.0f, 3.5f, -1.0f);
    // Clear of the bowl, the line of jumps with its run-ups, the rollers, and the pipe's run-in.
    std::vector<KeepOut> rides = {{bowl, kOuterRadius + 6.0f},
                                  {jump + Vector3{0, 0, -20.0f}, 14.0f},
                                  {jump, 16.0f},
                                  {jump + Vector3{0, 0, 22.0f}, 16.0f},
                                  {jump + Vector3{0, 0, 44.0f}, 14.0f},
                                  {mid + Vector3{lane + 22.0f, 0, -6.0f}, 24.0f},
                                  {pipe + Vector3{0, 0, -8.0f}, 18.0f}};
    // A clear run from the street to the jumps and on.
    for (float z = mid.z - hz; z < mid.z + hz; z += 8.0f) rides.push_back({{jump.x, 0, z}, 6.0f});
    Groves(furniture, random, mid, hx, hz, rides);
}
