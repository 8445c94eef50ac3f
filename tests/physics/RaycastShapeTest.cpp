// Ray casts against boxes, spheres and capsules give the exact distance and face normal, whatever the
// size and wherever the ray lands, in the collider's own frame with rotation, scale and offsets.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace physics_test {
namespace {

using namespace platform;

// Relative beyond 1 m: Check multiplies it by the expected distance, so a 50 m ray may be off by
// 5e-4, while anything shorter than 1 m gets the plain 1e-5.
constexpr float kDistanceTolerance = 1e-5f;
constexpr float kNormalTolerance = 1e-6f;

// One engine per case, so that every ray sees only that case's colliders.
class Stage {
public:
    // The world is added before any collider. No test here runs a frame, so rays have to see
    // colliders just as they were placed.
    Stage() { engine_.GetOrAddSystem<PhysicsWorld>(); }

    // Position, rotation (degrees) and scale are local, so with a parent they are taken in the
    // parent's frame.
    GameObject& Placed(const char* name, Vector3 at, Vector3 euler = {}, Vector3 scale = {1, 1, 1},
                       Transform* parent = nullptr) {
        GameObject& go = engine_.scene().CreateGameObject(name, parent);
        go.transform().SetLocalPositionAndRotation(at, Quaternion::Euler(euler.x, euler.y, euler.z));
        go.transform().setLocalScale(scale);
        return go;
    }

    // A static box lying with its top face at height 0, size across.
    BoxCollider& Slab(float size) {
        BoxCollider& box = Placed("Slab", {0, -0.5f, 0}).AddComponent<BoxCollider>();
        box.size = {size, 1, size};
        return box;
    }

    // direction picks the local axis: 0 is X, 1 is Y, 2 is Z. height includes both caps, so radius
    // 0.5 and height 3 leave a straight part from -1 to 1 with tips at -1.5 and 1.5. A ray coming
    // down 0.3 past the straight part meets the cap 0.4 above the axis.
    CapsuleCollider& Capsule(GameObject& go, float radius, float height, int direction) {
        auto& c = go.AddComponent<CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        c.direction = direction;
        return c;
    }

    // A level static box tile with its top face at height 0.
    BoxCollider& Tile(Vector3 centre, Vector3 size) {
        // centre.y is not used: the height follows from size.y alone, which keeps every tile's top
        // level with the others.
        BoxCollider& box = Placed("Tile", {centre.x, -size.y * 0.5f, centre.z}).AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    // A level square of two triangles, half across, at height y.
    MeshCollider& Quad(float half, float y) {
        MeshCollider& mesh = Placed("Quad", {0, y, 0}).AddComponent<MeshCollider>();
        // Both triangles are wound so that (second - first) x (third - first) points up. They
        // share the diagonal x + z = 0.
        mesh.SetMesh(std::vector<Vector3>{{-half, 0, -half}, {half, 0, -half}, {-half, 0, half}, {half, 0, half}},
                     std::vector<int>{0, 2, 1, 1, 2, 3});
        return mesh;
    }

    // A kinematic body whose colliders sit on child objects, so that they form a compound.
    GameObject& Body(Vector3 at, Vector3 euler = {}) {
        // Colliders join this body when their objects are created with its transform as parent.
        GameObject& go = Placed("Body", at, euler);
        go.AddComponent<Rigidbody>().isKinematic = true;
        return go;
    }

private:
    Engine engine_;
};

// One ray and its expected result. build may be null when the caller has already filled the stage,
// direction need not be unit length, and distance and normal count only when hits is true.
struct RayCase {
    std::string name;
    std::function<void(Stage&)> build;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance = 0.0f;
    Vector3 normal{};
};

// Casts the ray through the static Physics call and compares everything but the collider. A failed
// ASSERT leaves only this function, so the caller's loop still goes on to its next case.
void Check(const RayCase& c, float maxDistance = 100000.0f) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, hit, maxDistance);
    ASSERT_EQ(found, c.hits);
    if (!found) return;
    EXPECT_NEAR(hit.distance, c.distance, kDistanceTolerance * std::max(1.0f, c.distance));
    EXPECT_NEAR(hit.normal.x, c.normal.x, kNormalTolerance);
    EXPECT_NEAR(hit.normal.y, c.normal.y, kNormalTolerance);
    EXPECT_NEAR(hit.normal.z, c.normal.z, kNormalTolerance);
    // The direction is normalized here because distance is in metres along the ray, and some cases
    // pass a direction that is not unit length.
    const Vector3 expectedPoint = c.origin + Vector3::Normalize(c.direction) * c.distance;
    // A fixed bound, since the error here comes from the size of the coordinates: near 5000 m
    // neighbouring floats are already about 0.0005 apart.
    EXPECT_LT(Vector3::Distance(hit.point, expectedPoint), 1e-3f);
}

// Wheel-like rays (0.7 m above the face, straight down or tilted as a raked fork is) landing from the
// centre of a level slab out to a millimetre inside its edge, for slabs of 1 m to 10 km.
TEST(RaycastShapeTest, LevelSlabsOfAnySizeGiveTheTopFaceEverywhere) {
    const float sizes[] = {1, 10, 400, 4000, 10000};
    const Vector3 directions[] = {
        {0, -1, 0}, Vector3::Normalize({0, -1, 0.27f}), Vector3::Normalize({-0.2f, -1, -0.15f})};
    for (const float size : sizes) {
        const float half = size * 0.5f;
        // Each value serves as both x and z, so the landings walk along the diagonal and the last
        // ones are close to two edges at once.
        const float landings[] = {0.0f, 0.3f * half, 0.75f * half, half - 0.05f, half - 0.001f};
        std::vector<RayCase> cases;
        for (const float along : landings)
            for (const Vector3& d : directions) {
                const Vector3 landing{along, 0, along};
                // Steps back along the ray until it is 0.7 above the face. For the direction (0,
                // -1, 0.27) that is about 0.725 along the ray, which puts the origin 0.189 behind
                // the landing.
                const Vector3 origin = landing - d * (0.7f / -d.y);
                // The expected distance is worked out from the origin's own height, so rounding in
                // the origin does not count as an error of the ray cast.
                cases.push_back(
                    {"size " + std::to_string(size) + " at " + std::to_string(along) + " dir.z " + std::to_string(d.z),
                     nullptr,
                     origin,
                     d,
                     true,
                     origin.y / -d.y,
                     {0, 1, 0}});
            }
        // All rays of one size share a single slab, which is why their build is null.
        Stage stage;
        stage.Slab(size);
        for (const RayCase& c : cases) Check(c);
    }
}

TEST(RaycastShapeTest, ShapesAreHitExactlyInTheirOwnFrame) {
    // Half the diagonal of a 2 x 2 square: how far the corner of the turned box reaches along X.
    const float root2 = std::sqrt(2.0f);
    // clang-format off
    const RayCase cases[] = {
        {"box with its centre offset", [](Stage& t) {
             auto& box = t.Placed("Box", {0, 0, 0}).AddComponent<BoxCollider>();
             // The offset lifts the top of the unit box from 0.5 to 1.5, so the ray from 5 travels
             // 3.5.
             box.center = {0, 1, 0};
         }, {0.2f, 5, 0.4f}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        {"box turned 45 degrees about Y, hit on a face", [](Stage& t) {
             // The corner is at x = -root2 and the face recedes by as much as z grows, so at z =
             // 0.5 it is met at x = 0.5 - root2, 5.5 - root2 from the start.
             t.Placed("Box", {0, 0, 0}, {0, 45, 0}).AddComponent<BoxCollider>().size = {2, 2, 2};
         }, {-5, 0, 0.5f}, {1, 0, 0}, true, 5.5f - root2, {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        {"scaled box turned 90 degrees about Y, from the side", [](Stage& t) {
             // The turn lays the 4 long side along world Z, leaving half extents of 1 in X and 2
             // in Z: from x = 5 to 1 is 4.
             t.Placed("Box", {0, 0, 0}, {0, 90, 0}, {4, 0.5f, 2}).AddComponent<BoxCollider>();
         }, {5, 0, 0.3f}, {-1, 0, 0}, true, 4.0f, {1, 0, 0}},
        {"scaled box turned 90 degrees about Y, from above", [](Stage& t) {
             // Lands just inside the turned corner (1, 2). Were the turn ignored, z = 1.9 would
             // lie outside the half width of 1.
             t.Placed("Box", {0, 0, 0}, {0, 90, 0}, {4, 0.5f, 2}).AddComponent<BoxCollider>();
         }, {0.9f, 3, 1.9f}, {0, -1, 0}, true, 2.75f, {0, 1, 0}},
        {"scaled box turned 90 degrees about Y, past its narrow side", [](Stage& t) {
             // The opposite check: x = 1.5 is past the turned half width of 1, but would hit if
             // the box were not turned.
             t.Placed("Box", {0, 0, 0}, {0, 90, 0}, {4, 0.5f, 2}).AddComponent<BoxCollider>();
         }, {1.5f, 3, 0}, {0, -1, 0}, false},
        {"box tilted 30 degrees about X, on its sloped top", [](Stage& t) {
             // The top plane stays 1 from the centre measured along its normal, so it crosses the
             // Y axis at 1 / cos 30, about 1.155. The length of 8 keeps that point well within the
             // top face.
             t.Placed("Box", {0, 0, 0}, {30, 0, 0}).AddComponent<BoxCollider>().size = {2, 2, 8};
         }, {0, 10, 0}, {0, -1, 0}, true, 10.0f - 1.0f / std::cos(30 * Mathf::Deg2Rad),
         {0, std::cos(30 * Mathf::Deg2Rad), std::sin(30 * Mathf::Deg2Rad)}},
        {"ray along the top face's plane meets the near side", [](Stage& t) {
             // The ray is parallel to the top and exactly on its plane. This must count as within
             // the box's height, so that the side at x = -0.5 is hit.
             t.Placed("Box", {0, 0, 0}).AddComponent<BoxCollider>();
         }, {-5, 0.5f, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
        {"grazing ray over a wide slab lands on its top", [](Stage& t) { t.Slab(400); },
         {-50, 0.05f, 3}, {1, -0.001f, 0}, true, std::sqrt(50.0f * 50.0f + 0.05f * 0.05f), {0, 1, 0}},
        {"ray starting inside a box does not see it", [](Stage& t) {
             // The bottom face lies 1.9 ahead, but the ray would leave through it, and an exit is
             // not a hit.
             t.Placed("Box", {0, 0, 0}).AddComponent<BoxCollider>().size = {2, 2, 2};
         }, {0.5f, 0.9f, 0}, {0, -1, 0}, false},
        {"ray starting on a face pointing in hits at once", [](Stage& t) { t.Slab(40); },
         {3, 0, 3}, {0, -1, 0}, true, 0.0f, {0, 1, 0}},
        {"ray starting on a face pointing out misses", [](Stage& t) { t.Slab(40); },
         {3, 0, 3}, {0, 1, 0}, false},
        {"sphere off its centre", [](Stage& t) {
             // The ray passes 0.3 beside the centre, so it meets the surface sqrt(0.25 - 0.09) =
             // 0.4 above it, at y = 1.4. The normal is (0.3, 0.4) / 0.5.
             t.Placed("Ball", {2, 1, 0}).AddComponent<SphereCollider>().radius = 0.5f;
         }, {2.3f, 5, 0}, {0, -1, 0}, true, 3.6f, {0.6f, 0.8f, 0}},
        {"sphere scaled by its largest axis", [](Stage& t) {
             // A sphere stays round under uneven scale: the largest factor, 3, makes the radius
             // 1.5.
             t.Placed("Ball", {0, 0, 0}, {}, {1, 3, 2}).AddComponent<SphereCollider>().radius = 0.5f;
         }, {0, 5, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        {"sphere touched by a tangent ray", [](Stage& t) {
             // Touching at the single point (0, 1, 0) counts as a hit; the next case, a millimetre
             // higher, does not.
             t.Placed("Ball", {0, 0, 0}).AddComponent<SphereCollider>().radius = 1.0f;
         }, {-5, 1, 0}, {1, 0, 0}, true, 5.0f, {0, 1, 0}},
        {"sphere just missed", [](Stage& t) {
             t.Placed("Ball", {0, 0, 0}).AddComponent<SphereCollider>().radius = 1.0f;
         }, {-5, 1.001f, 0}, {1, 0, 0}, false},
        {"ray starting inside a sphere does not see it", [](Stage& t) {
             t.Placed("Ball", {0, 0, 0}).AddComponent<SphereCollider>().radius = 1.0f;
         }, {0.3f, 0.2f, 0}, {0, -1, 0}, false},
        {"capsule side", [](Stage& t) { t.Capsule(t.Placed("Pill", {0, 0, 0}), 0.5f, 3, 2); },
         {0, 5, 1.0f}, {0, -1, 0}, true, 4.5f, {0, 1, 0}},
        {"capsule cap", [](Stage& t) { t.Capsule(t.Placed("Pill", {0, 0, 0}), 0.5f, 3, 2); },
         {0, 5, 1.3f}, {0, -1, 0}, true, 4.6f, {0, 0.8f, 0.6f}},
        {"capsule tip along its axis", [](Stage& t) { t.Capsule(t.Placed("Pill", {0, 0, 0}), 0.5f, 3, 2); },
         {0, 0, 5}, {0, 0, -1}, true, 3.5f, {0, 0, 1}},
        {"capsule side from across", [](Stage& t) { t.Capsule(t.Placed("Pill", {0, 0, 0}), 0.5f, 3, 2); },
         {-5, 0.3f, 0.2f}, {1, 0, 0}, true, 4.6f, {-0.8f, 0.6f, 0}},
        {"upright capsule turned onto Z", [](Stage& t) {
             // The capsule's own axis is Y and the object's turn about X lays it along Z, so the
             // tip is again at 1.5.
             t.Capsule(t.Placed("Pill", {0, 0, 0}, {90, 0, 0}), 0.5f, 3, 1);
         }, {0, 0, 5}, {0, 0, -1}, true, 3.5f, {0, 0, 1}},
        {"ray starting inside a capsule does not see it", [](Stage& t) {
             // Starts beyond the straight part, about 0.28 from the cap's centre at z = 1, so a
             // cap has to be recognised as inside too.
             t.Capsule(t.Placed("Pill", {0, 0, 0}), 0.5f, 3, 2);
         }, {0, 0.2f, 1.2f}, {0, -1, 0}, false},
        {"capsule on a body, offset on a child", [](Stage& t) {
             GameObject& body = t.Body({10, 0, 0});
             // Lies along X at height 1, so its top is at 1.25. The ray at x = 10.5 is over the
             // straight part, which reaches 0.75 either side of 10.
             t.Capsule(t.Placed("Pill", {0, 1, 0}, {}, {1, 1, 1}, &body.transform()), 0.25f, 2, 0);
             // A second shape on the same body, with its top at -2.5, well below the capsule that
             // must be reported.
             t.Placed("Other", {0, -3, 0}, {}, {1, 1, 1}, &body.transform()).AddComponent<BoxCollider>();
         }, {10.5f, 5, 0}, {0, -1, 0}, true, 3.75f, {0, 1, 0}},
        {"capsule on a turned body lies along world Z", [](Stage& t) {
             GameObject& body = t.Body({10, 0, 0}, {0, 90, 0});
             // The body's turn carries the local offset (0, 1, 2) to (2, 1, 0), so the capsule is
             // centred at (12, 1, 0) with its axis along world Z.
             t.Capsule(t.Placed("Pill", {0, 1, 2}, {}, {1, 1, 1}, &body.transform()), 0.25f, 2, 0);
         }, {12, 5, 0.5f}, {0, -1, 0}, true, 3.75f, {0, 1, 0}},
        {"capsule on a turned body, where it would lie unturned", [](Stage& t) {
             GameObject& body = t.Body({10, 0, 0}, {0, 90, 0});
             // Turned, it covers only x from 11.75 to 12.25. If the offset followed the body but
             // the axis did not, it would reach from 11 to 13 and this ray would hit.
             t.Capsule(t.Placed("Pill", {0, 1, 2}, {}, {1, 1, 1}, &body.transform()), 0.25f, 2, 0);
         }, {12.5f, 5, 0}, {0, -1, 0}, false},
        {"box on a body's own object, scaled", [](Stage& t) {
             GameObject& body = t.Body({0, 2, 0});
             // The scale widens the unit box to 1.5 either side, so a ray at 1.4 lands on it only
             // if the body's own scale is applied.
             body.transform().setLocalScale({3, 1, 3});
             body.AddComponent<BoxCollider>();
         }, {1.4f, 5, -1.4f}, {0, -1, 0}, true, 2.5f, {0, 1, 0}},
    };
    // clang-format on
    for (const RayCase& c : cases) {
        // These shapes mostly sit around the origin and would block one another's rays in a shared
        // stage.
        Stage stage;
        c.build(stage);
        Check(c);
    }
}
// Rays through the shared edge of two level tiles, straight down and tilted across and along the
// seam: they stand on the tops. Near the origin the edges meet exactly; far out, tiles placed at
// sizes a float cannot hold leave the edges a rounding apart.
TEST(RaycastShapeTest, TheSeamOfTwoLevelTilesIsTheirTop) {
    // start is the first tile's centre in X and the row's centre in Z; length is both the tile's
    // size and the spacing.
    struct Row {
        const char* name;
        float start;
        float length;
    };
    const Row rows[] = {{"10 m tiles at the origin", -10.0f, 10.0f}, {"3.3 m tiles 1.5 km out", 1500.0f, 3.3f}};
    const Vector3 directions[] = {{0, -1, 0},
                                  Vector3::Normalize({0.27f, -1, 0}),
                                  Vector3::Normalize({-0.27f, -1, 0}),
                                  Vector3::Normalize({0, -1, 0.27f}),
                                  Vector3::Normalize({0.02f, -1, -0.3f})};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Stage stage;
        std::vector<float> centres;
        for (int k = 0; k < 4; ++k) {
            // Keeps each centre as the rounded float the tile is placed with, so the seam is
            // worked out from where the tiles really are.
            centres.push_back(row.start + float(k) * row.length);
            stage.Tile({centres.back(), 0, row.start}, {row.length, 1, row.length});
        }
        for (int k = 0; k + 1 < 4; ++k) {
            // Doubles keep the tiny gap or overlap between the two edges, which float arithmetic
            // could round away. The seam is aimed at the middle between them.
            const double rightEdge = double(centres[k]) + double(row.length) * 0.5;
            const double leftEdge = double(centres[k + 1]) - double(row.length) * 0.5;
            const Vector3 seam{float((rightEdge + leftEdge) * 0.5), 0, row.start + 0.3f * row.length};
            for (const Vector3& d : directions) {
                const Vector3 origin = seam - d * (0.7f / -d.y);
                // The normal must be straight up: a ray slipping into the gap would report a
                // tile's side, with a normal along X, or miss.
                Check({"seam " + std::to_string(k) + " dir " + std::to_string(d.x) + "," + std::to_string(d.z),
                       nullptr,
                       origin,
                       d,
                       true,
                       origin.y / -d.y,
                       {0, 1, 0}});
            }
        }
    }
}

// Boxes are tested here, meshes by the simulation's triangle test: the closest still wins either way.
TEST(RaycastShapeTest, TheClosestOfAMeshAndABoxWins) {
    Stage stage;
    // The slab's top is at 0 and its bottom at -1; the quad floats at 1 and reaches only 5 from
    // the centre, so the ray at x = 10 passes it and meets the slab.
    stage.Slab(40);
    MeshCollider& quad = stage.Quad(5, 1);
    // clang-format off
    const RayCase cases[] = {
        {"mesh above the box", nullptr, {1, 5, 1}, {0, -1, 0}, true, 4.0f, {0, 1, 0}},
        {"box beside the mesh", nullptr, {10, 5, 1}, {0, -1, 0}, true, 5.0f, {0, 1, 0}},
        {"box below the mesh, seen from below", nullptr, {1, -5, 1}, {0, 1, 0}, true, 4.0f, {0, -1, 0}},
    };
    // clang-format on
    for (const RayCase& c : cases) Check(c);
    // Check does not look at which collider was hit, so the mesh and the box are told apart here.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &quad);
    EXPECT_GE(hit.triangleIndex, 0);
    // The same hit is reused, so the box ray has to replace the mesh's triangle index with -1 and
    // not leave the old one behind.
    ASSERT_TRUE(Physics::Raycast({1, -5, 1}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.triangleIndex, -1);
}

}  // namespace
}  // namespace physics_test
