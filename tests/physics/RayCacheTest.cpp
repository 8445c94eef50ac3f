#include "PhysicsFixture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/physics/RayCache.h"
#include "platform/physics/detail/MeshRegion.h"

namespace physics_test {
namespace {

using platform::detail::MeshRegion;

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// A cached ray must find bit for bit what the plain ray finds.
void ExpectSameHit(bool found, const RaycastHit& a, bool plainFound, const RaycastHit& b, const std::string& where) {
    ASSERT_EQ(found, plainFound) << where;
    if (!found) return;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Bits(a.point[i]), Bits(b.point[i])) << where << " point axis " << i;
        ASSERT_EQ(Bits(a.normal[i]), Bits(b.normal[i])) << where << " normal axis " << i;
    }
    ASSERT_EQ(Bits(a.distance), Bits(b.distance)) << where;
    ASSERT_EQ(a.collider, b.collider) << where;
    ASSERT_EQ(a.triangleIndex, b.triangleIndex) << where;
}

// Rolling ground with a kerb, a ramp and a hole in it; a tilted deck mesh over part of it; a box kerb.
class RayCacheTest : public PhysicsFixture {
protected:
    static constexpr float kCell = 0.5f;
    static constexpr int kCells = 80;  // 40 m square
    static constexpr float kHalf = kCell * kCells * 0.5f;

    static float Height(float x, float z) {
        float h = 0.3f * std::sin(0.7f * x) * std::cos(0.5f * z);
        if (x >= 5.0f && x <= 5.5f) h += 0.15f;  // a kerb: its sides are steep faces
        if (z > 10.0f) h += (z - 10.0f) * 0.3f;  // a ramp
        return h;
    }

    RayCacheTest() {
        std::vector<Vector3> v;
        std::vector<int> idx;
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x) {
                const float px = -kHalf + float(x) * kCell, pz = -kHalf + float(z) * kCell;
                v.push_back({px, Height(px, pz), pz});
            }
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x) {
                const float px = -kHalf + float(x) * kCell, pz = -kHalf + float(z) * kCell;
                if (px >= 0.0f && px < 2.0f && pz >= -6.0f && pz < -4.0f) continue;  // the hole
                const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
                idx.insert(idx.end(), {a, c, b, b, c, d});
            }
        ground = &Object("Ground").AddComponent<MeshCollider>();
        ground->SetMesh(std::move(v), std::move(idx));

        GameObject& deck = Object("Deck", {-7.0f, 1.2f, 0.0f});
        deck.transform().setRotation(Quaternion::Euler(4.0f, 10.0f, 0.0f));
        std::vector<Vector3> dv;
        std::vector<int> di;
        Grid(6, 3.0f, 0.0f, dv, di);
        deck.AddComponent<MeshCollider>().SetMesh(std::move(dv), std::move(di));

        GameObject& kerb = Object("Kerb", {8.0f, 0.2f, 3.0f});
        kerb.AddComponent<BoxCollider>().size = {0.4f, 0.4f, 6.0f};
        Steps(1);
    }

    MeshCollider* ground = nullptr;
};

// Two wheels riding a wavering loop over every kind of ground, some rays landing exactly on the
// grid's edges and corners (where two or more triangles tie), some leaning, some too short to reach.
TEST_F(RayCacheTest, AWheelsCachedRaysHitExactlyWhatPlainRaysHitOverALongRide) {
    RayCache caches[2];
    int misses = 0, onGround = 0, deck = 0, kerb = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        const float t = float(frame) * 0.02f;
        Vector3 at{14.0f * std::sin(t * 0.21f), 0.0f, 15.0f * std::sin(t * 0.13f + 1.0f)};
        const Vector3 heading = Vector3::Normalize({0.21f * std::cos(t * 0.21f), 0.0f, 0.13f * std::cos(t * 0.13f)});
        const float lean = 30.0f * std::sin(t * 0.37f);
        for (int w = 0; w < 2; ++w) {
            Vector3 origin = at + heading * (w == 0 ? 0.7f : -0.7f);
            if (frame % 7 == 0) {  // on the grid's lines
                origin.x = std::round(origin.x / kCell) * kCell;
                if (frame % 14 == 0) origin.z = std::round(origin.z / kCell) * kCell;
            }
            const bool onDeck = origin.x > -9.5f && origin.x < -4.5f && std::fabs(origin.z) < 2.5f;
            origin.y = (onDeck ? 1.2f : Height(origin.x, origin.z)) + 0.6f + 0.35f * std::sin(t * 1.7f + float(w));
            const Vector3 down = Quaternion::AngleAxis(lean, heading) * Vector3{0.0f, -1.0f, 0.0f};
            RaycastHit cached, plain;
            const bool found = world.Raycast(origin, down, cached, 1.0f, LayerMask::Everything(), caches[w]);
            const bool plainFound = world.Raycast(origin, down, plain, 1.0f, LayerMask::Everything());
            ExpectSameHit(found, cached, plainFound, plain,
                          "frame " + std::to_string(frame) + " wheel " + std::to_string(w));
            if (HasFatalFailure()) return;
            if (!found)
                ++misses;
            else if (cached.collider == ground)
                ++onGround;
            else if (cached.collider->gameObject().name() == "Deck")
                ++deck;
            else
                ++kerb;
        }
    }
    // The ride went everywhere it was meant to, and the kept triangles answered most of it.
    EXPECT_GT(misses, 20);
    EXPECT_GT(onGround, 4000);
    EXPECT_GT(deck, 50);
    EXPECT_GT(kerb, 5);
    for (const RayCache& c : caches) EXPECT_GT(c.regionTests(), 4 * c.treeTests());
}

// More triangles meet at one spot than a cache keeps (a fan of slivers round a post): the rays there
// walk the tree, and still find the same hits.
TEST_F(RayCacheTest, TrianglesTooCrowdedToKeepStillGiveTheSameHits) {
    std::vector<Vector3> v{{0.0f, 0.3f, 0.0f}};
    std::vector<int> idx;
    const int slivers = 3 * MeshRegion::kCapacity;
    for (int i = 0; i <= slivers; ++i) {
        const float a = 6.2831853f * float(i) / float(slivers);
        v.push_back({std::cos(a), 0.0f, std::sin(a)});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    Object("Fan", {0.0f, 0.0f, -30.0f}).AddComponent<MeshCollider>().SetMesh(std::move(v), std::move(idx));
    Steps(1);
    RayCache cache;
    for (int i = 0; i < 200; ++i) {
        const float a = float(i) * 0.7f, r = 0.05f * float(i % 9);
        const Vector3 origin{r * std::cos(a), 1.0f, -30.0f + r * std::sin(a)};
        RaycastHit cached, plain;
        const bool found = world.Raycast(origin, {0, -1, 0}, cached, 2.0f, LayerMask::Everything(), cache);
        ExpectSameHit(found, cached, world.Raycast(origin, {0, -1, 0}, plain, 2.0f, LayerMask::Everything()), plain,
                      "ray " + std::to_string(i));
        ASSERT_TRUE(found);
    }
    EXPECT_GT(cache.treeTests(), 0u);
}

// One cache kept across every change to what the ray can meet: new triangles, a move, a new scale, a
// body passing through, the mesh gone. Its region of triangles of a changed mesh must never be used.
TEST_F(RayCacheTest, ACacheSeesMeshesChangeMoveAndGoAndBodiesPass) {
    RayCache cache;
    const Vector3 origin{3.1f, 5.0f, -2.3f};
    auto expectSame = [&](const char* step) {
        RaycastHit cached, plain;
        const bool found = world.Raycast(origin, {0, -1, 0}, cached, 20.0f, LayerMask::Everything(), cache);
        ExpectSameHit(found, cached, world.Raycast(origin, {0, -1, 0}, plain, 20.0f, LayerMask::Everything()), plain,
                      step);
        return found ? cached.point.y : -100.0f;
    };
    const float first = expectSame("the ground as built");
    EXPECT_NEAR(first, Height(origin.x, origin.z), 0.1f);

    std::vector<Vector3> v;
    std::vector<int> idx;
    Grid(3, 10.0f, 2.0f, v, idx);
    ground->SetMesh(std::move(v), std::move(idx));
    Steps(1);
    EXPECT_NEAR(expectSame("fewer triangles at another height"), 2.0f, 1e-4f);

    ground->transform().setPosition({0.0f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(expectSame("the mesh moved up"), 3.0f, 1e-4f);

    ground->transform().setLocalScale({1.0f, 0.5f, 1.0f});
    Steps(1);
    EXPECT_NEAR(expectSame("the mesh squashed"), 2.0f, 1e-4f);

    Rigidbody& crate = Box("Crate", {3.1f, -4.0f, -2.3f}, {1, 0.2f, 1});
    crate.isKinematic = true;
    for (int i = 0; i < 12; ++i) {
        crate.MovePosition({3.1f, -4.0f + float(i) * 0.8f, -2.3f});
        Steps(1);
        expectSame(("a body rising through the ray, step " + std::to_string(i)).c_str());
    }
    crate.gameObject().SetActive(false);

    ground->gameObject().SetActive(false);
    EXPECT_EQ(expectSame("the mesh gone"), -100.0f);
    ground->gameObject().SetActive(true);
    EXPECT_NEAR(expectSame("the mesh back"), 2.0f, 1e-4f);
    scene().Destroy(ground->gameObject());
    Steps(1);
    EXPECT_EQ(expectSame("the mesh destroyed"), -100.0f);
}

}  // namespace
}  // namespace physics_test
