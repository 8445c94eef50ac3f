#include "game/city/CityPark.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/city/CityPalette.h"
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
            const Color32 color = k < 6 ? ((s / 3) % 2 == 0 ? kBowl : Darker(kBowl, 0.9f))
                                        : (k == 6 ? kBowlRim : Darker(kGrass, 0.92f));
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

}  // namespace

void CityPark::Build(const CityLayout& c, CityMeshes& m) {
    const float edge = C::kCarriageway + C::kSidewalk;
    const float x0 = c.xs[std::size_t(c.parkI)] + edge, x1 = c.xs[std::size_t(c.parkI + 1)] - edge;
    const float z0 = c.zs[std::size_t(c.parkJ)] + edge, z1 = c.zs[std::size_t(c.parkJ + 1)] - edge;
    const float hx = (x1 - x0) * 0.5f, hz = (z1 - z0) * 0.5f;
    const Vector3 mid{(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f};
    if (hx < 30.0f || hz < 30.0f) return;
    const Mesh ramp = platform::PrimitiveMeshes::Ramp({1, 1, 1});
    // The bowl in one half of the lawn, the jumps in the other, run along z.
    Bowl(m, mid + Vector3{std::max(0.0f, hx - kOuterRadius - 4.0f), 0, 0});
    const float lane = -std::min(hx - 8.0f, kOuterRadius + 14.0f);
    const Vector3 jump = mid + Vector3{lane, 0, 0};
    Ramp(m, ramp, jump + Vector3{0, 0, -9.0f}, {4.5f, 1.6f, 7.0f}, 0.0f, kRampAccent);
    Table(m, jump, {4.5f, 1.6f, 11.0f});
    Ramp(m, ramp, jump + Vector3{0, 0, 9.0f}, {4.5f, 1.6f, 7.0f}, 180.0f, kRampAccent);
    Ramp(m, ramp, jump + Vector3{10.0f, 0, -14.0f}, {3.5f, 0.8f, 4.0f}, 0.0f, kRampAccent);
    Ramp(m, ramp, jump + Vector3{10.0f, 0, 8.0f}, {3.5f, 1.4f, 5.5f}, 0.0f, Darker(kRampAccent, 0.9f));
}
