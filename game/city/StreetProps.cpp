#include "game/city/StreetProps.h"

#include <cmath>

#include "game/city/CityPalette.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using platform::Color32;
using platform::Mesh;
using platform::PrimitiveMeshes::Box;
using platform::Quaternion;
using platform::Random;
using platform::Vector3;
using C = CityLayout;
using namespace CityPalette;

constexpr Color32 kSeat{150, 112, 74, 255};

struct Shapes {
    Mesh box = Box({1, 1, 1});
    Mesh sphere = platform::PrimitiveMeshes::Sphere(0.5f, 8);
    Mesh cylinder = platform::PrimitiveMeshes::Cylinder(0.5f, 1.0f, 10);
};

// One side of a street: places things by (along, across) with across growing away from the centre line.
struct Side {
    Vector3 origin, along, out;
    Vector3 At(float a, float c, float y) const { return origin + along * a + out * c + Vector3{0, y, 0}; }
    // A size given along, up and across the street, in world axes.
    Vector3 Size(float a, float y, float c) const {
        return std::fabs(along.x) > 0.5f ? Vector3{a, y, c} : Vector3{c, y, a};
    }
};

class Placer {
public:
    Placer(CityMeshes& m, const Shapes& shapes) : m_(m), s_(shapes) {}

    void Part(const Mesh& mesh, Vector3 at, Vector3 size, Color32 color) {
        m_.At(CityMeshes::Props, at).Append(mesh, at, Quaternion::identity(), size, color);
    }
    void Solid(Vector3 at, Vector3 size) { m_.AddBox(at, size); }

    void Lamp(const Side& s, float a) {
        const float y = C::kPavementHeight, c = C::kCarriageway + 0.9f;
        Part(s_.box, s.At(a, c, y + 3.0f), s.Size(0.16f, 6.0f, 0.16f), kFurniture);
        Part(s_.box, s.At(a, c - 0.7f, y + 5.95f), s.Size(0.1f, 0.1f, 1.5f), kFurniture);
        Part(s_.box, s.At(a, c - 1.35f, y + 5.85f), s.Size(0.34f, 0.16f, 0.62f), kLampGlass);
        Solid(s.At(a, c, y + 3.0f), s.Size(0.3f, 6.0f, 0.3f));
    }
    void Tree(const Side& s, float a, Random& random) {
        const float y = C::kPavementHeight, c = C::kCarriageway + 2.6f;
        const float grow = random.Range(0.85f, 1.2f);
        Part(s_.box, s.At(a, c, y + 1.3f * grow), {0.28f, 2.6f * grow, 0.28f}, kTrunk);
        Part(s_.sphere, s.At(a, c, y + 3.6f * grow), Vector3{3.4f, 3.0f, 3.4f} * grow, kLeaves);
        Part(s_.sphere, s.At(a + 0.5f, c + 0.3f, y + 4.7f * grow), Vector3{2.2f, 2.0f, 2.2f} * grow, kLeavesLight);
        Solid(s.At(a, c, y + 1.5f), {0.5f, 3.0f, 0.5f});
    }
    void Bench(const Side& s, float a) {
        const float y = C::kPavementHeight, c = C::kCarriageway + C::kSidewalk - 0.7f;
        Part(s_.box, s.At(a, c, y + 0.45f), s.Size(1.8f, 0.08f, 0.5f), kSeat);
        Part(s_.box, s.At(a, c + 0.26f, y + 0.78f), s.Size(1.8f, 0.42f, 0.06f), kSeat);
        for (float leg : {-0.75f, 0.75f}) Part(s_.box, s.At(a + leg, c, y + 0.22f), s.Size(0.08f, 0.45f, 0.48f), kFurniture);
        Solid(s.At(a, c + 0.05f, y + 0.45f), s.Size(1.8f, 0.9f, 0.62f));
    }
    void Bin(const Side& s, float a) {
        const float y = C::kPavementHeight, c = C::kCarriageway + 0.9f;
        Part(s_.cylinder, s.At(a, c, y + 0.45f), {0.55f, 0.9f, 0.55f}, kFurniture);
        Part(s_.box, s.At(a, c, y + 0.93f), {0.62f, 0.06f, 0.62f}, Darker(kFurniture, 0.7f));
        Solid(s.At(a, c, y + 0.45f), {0.55f, 0.9f, 0.55f});
    }

private:
    CityMeshes& m_;
    const Shapes& s_;
};

void Street(Placer& p, Random& random, Vector3 from, Vector3 along, float length, bool avenue) {
    const float first = 16.0f, last = length - 16.0f;
    if (last <= first) return;
    const Vector3 right{along.z, 0, -along.x};
    for (int side = 0; side < 2; ++side) {
        const Side s{from, along, side == 0 ? right : -right};
        const float stagger = side == 0 ? 0.0f : 18.0f;
        int lamp = 0;
        for (float a = first + stagger; a <= last; a += 36.0f, ++lamp) {
            p.Lamp(s, a);
            if (lamp % 2 == 1) p.Bin(s, a + 1.4f);
        }
        const float treeStep = avenue ? 12.0f : 27.0f;
        for (float a = first + 6.0f + stagger * 0.5f; a <= last; a += treeStep) p.Tree(s, a, random);
        for (float a = first + 30.0f; a <= last - 10.0f; a += 70.0f)
            if (random.Value() < 0.5f) p.Bench(s, a);
    }
}

}  // namespace

void StreetProps::Build(const CityLayout& c, CityMeshes& meshes, Random& random) {
    const Shapes shapes;
    Placer placer(meshes, shapes);
    const int n = c.streets();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n; ++j) {
            const float x = c.xs[std::size_t(i)], z0 = c.zs[std::size_t(j)], z1 = c.zs[std::size_t(j + 1)];
            Street(placer, random, {x, 0, z0}, {0, 0, 1}, z1 - z0, c.majorX[std::size_t(i)] != 0);
            const float z = c.zs[std::size_t(i)], x0 = c.xs[std::size_t(j)], x1 = c.xs[std::size_t(j + 1)];
            Street(placer, random, {x0, 0, z}, {1, 0, 0}, x1 - x0, c.majorZ[std::size_t(i)] != 0);
        }
}
