/*
 * Furnishes the sidewalks by walking every stretch of street between neighbouring junctions. Build
 * handles a stretch along z and one along x in each step and passes it to Street as a start, a
 * direction and a length. One random generator runs through all of them, so changing the loop
 * order or the draws changes what follows.
 */
#include "game/city/StreetProps.h"

#include "game/city/StreetFurniture.h"

namespace {

using platform::Random;
using platform::Vector3;
using C = CityLayout;

// Along one street between two junctions, on both sidewalks: lamps by the kerb (a bin by every other),
// trees in a row behind them, now and then a bench facing the road.
void Street(StreetFurniture& f, Random& random, Vector3 from, Vector3 along, float length, bool avenue) {
    const float first = 16.0f, last = length - 16.0f;
    // The 16 kept free at either end means a stretch of 32 or less gets nothing.
    if (last <= first) return;
    const Vector3 right{along.z, 0, -along.x};
    const Vector3 up{0, C::kPavementHeight, 0};
    for (int side = 0; side < 2; ++side) {
        const Vector3 out = side == 0 ? right : -right;
        const auto at = [&](float a, float c) { return from + along * a + out * c + up; };
        // At length 100 the lamps stand at 16 and 56 on the right, 36 and 76 on the left.
        const float stagger = side == 0 ? 0.0f : 20.0f;
        int lamp = 0;
        for (float a = first + stagger; a <= last; a += 40.0f, ++lamp) {
            f.Lamp(at(a, C::kCarriageway + 0.9f), -out);
            if (lamp % 2 == 1) f.Bin(at(a + 1.4f, C::kCarriageway + 0.9f));
        }
        const float treeStep = avenue ? 25.0f : 60.0f;
        for (float a = first + 6.0f + stagger * 0.5f; a <= last; a += treeStep)
            f.Tree(at(a, C::kCarriageway + 2.6f), random);
        for (float a = first + 30.0f; a <= last - 10.0f; a += 70.0f)
            if (random.Value() < 0.5f) f.Bench(at(a, C::kCarriageway + C::kSidewalk - 0.7f), -out);
    }
}

}  // namespace

void StreetProps::Build(const CityLayout& c, CityMeshes& meshes, Random& random) {
    StreetFurniture furniture(meshes);
    const int n = c.streets();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n; ++j) {
            const float x = c.xs[std::size_t(i)], z0 = c.zs[std::size_t(j)], z1 = c.zs[std::size_t(j + 1)];
            Street(furniture, random, {x, 0, z0}, {0, 0, 1}, z1 - z0, c.majorX[std::size_t(i)] != 0);
            const float z = c.zs[std::size_t(i)], x0 = c.xs[std::size_t(j)], x1 = c.xs[std::size_t(j + 1)];
            Street(furniture, random, {x0, 0, z}, {1, 0, 0}, x1 - x0, c.majorZ[std::size_t(i)] != 0);
        }
}
