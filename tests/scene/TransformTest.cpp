/*
 * Checks that transforms give the right world placement, whatever mix of moves, reparenting and
 * reads came before. The first tests use placements small enough to work out by hand, for parent
 * and child, turning, looking, finding by path and refused cycles. The later ones are about cached
 * world values: versions must change for a moved transform and all below it and for nothing else,
 * and a lazy read must equal a placement composed from the local values. The last test repeats
 * this for a scene that belongs to no engine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Compares by the angle between the two, since a quaternion and its negative stand for the same
// rotation and a comparison by component would tell them apart.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.01f); }

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // The scene owns the object, so the reference holds as long as the fixture's engine keeps that
    // scene and the object is not destroyed. Without a parent it becomes a root.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.scene().CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, ChildFollowsParentPlacement) {
    Transform& p = Make("P");
    p.SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    p.setLocalScale({2, 2, 2});
    Transform& c = Make("C", &p);
    // Worked through: (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees about Y to (2, 0,
    // 0), then moved by (10, 0, 0) to (12, 0, 0).
    c.setLocalPosition({0, 0, 1});
    ExpectNear(c.position(), {12, 0, 0});  // local forward is world right, doubled
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
    // A direction is only turned, while a vector is turned and scaled. Neither takes up the
    // parent's position, which would have added 10 to x.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    // The child's position has been read above, so a world value is already cached when the parent
    // moves.
    p.setPosition({0, 0, 0});
    ExpectNear(c.position(), {2, 0, 0});  // cached world values follow a parent move
}

struct ParentCase {
    Vector3 parentPos;
    Vector3 parentEuler;
    Vector3 parentScale;
};

// Takes the engine and Make from the plain fixture and adds only the parameter.
class SetParentKeepsWorld : public TransformTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(SetParentKeepsWorld, OrNotAsAsked) {
    const ParentCase pc = GetParam();
    Transform& p = Make("P");
    p.SetPositionAndRotation(pc.parentPos, Quaternion::Euler(pc.parentEuler));
    p.setLocalScale(pc.parentScale);
    Transform& c = Make("C");
    c.SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 20, 30));
    c.SetParent(&p, true);
    ExpectNear(c.position(), {1, 2, 3});
    ExpectSameRotation(c.rotation(), Quaternion::Euler(10, 20, 30));
    // Leaving the parent with the world placement kept makes (1, 2, 3) the local position as well,
    // since a root has no parent frame. The next call relies on that: it keeps the local values,
    // and so the world position moves.
    c.SetParent(nullptr, true);
    ExpectNear(c.position(), {1, 2, 3});
    c.SetParent(&p, false);
    ExpectNear(c.localPosition(), {1, 2, 3});
    ExpectNear(c.position(), p.TransformPoint({1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Parents, SetParentKeepsWorld,
                         ::testing::Values(ParentCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           ParentCase{{5, -1, 2}, {0, 90, 0}, {1, 1, 1}},
                                           ParentCase{{5, -1, 2}, {30, 45, 60}, {2, 2, 2}},
                                           ParentCase{{-3, 4, 0}, {0, 0, 180}, {0.5f, 0.5f, 0.5f}}));

TEST_F(TransformTest, RotationsFollowTheLeftHandedRule) {
    Transform& t = Make("T");
    t.Rotate(Vector3::up(), 90, Space::World);
    ExpectNear(t.forward(), {1, 0, 0});
    // Back to no rotation, so that the pitch is not added to the turn before it.
    t.setRotation(Quaternion::identity());
    t.Rotate({90, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0});  // +X pitches the nose down

    Transform& orbit = Make("O");
    orbit.setPosition({0, 0, 5});
    // Carries the position round the point and turns the transform by the same angle: (0, 0, 5)
    // goes to (5, 0, 0), and forward turns from +Z to +X.
    orbit.RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(orbit.position(), {5, 0, 0});
    ExpectNear(orbit.forward(), {1, 0, 0});

    orbit.LookAt(Vector3{5, 0, 10});
    ExpectNear(orbit.forward(), {0, 0, 1});
    const Quaternion before = orbit.rotation();
    // The direction to its own position has no length and so gives no rotation. The old one must
    // stay exactly, not just nearly.
    orbit.LookAt(orbit.position());
    EXPECT_EQ(orbit.rotation(), before) << "looking at its own position keeps the rotation";
}

TEST_F(TransformTest, FindsByPathAndRefusesCycles) {
    Transform& root = Make("Bike");
    Transform& rot = Make("Rotator", &root);
    Transform& lean = Make("Lean", &rot);
    EXPECT_EQ(root.Find("Rotator/Lean"), &lean);
    // Find takes a path that starts at the direct children, so a grandchild's bare name is not
    // enough; FindDeep looks further down.
    EXPECT_EQ(root.Find("Lean"), nullptr);
    EXPECT_EQ(root.FindDeep("Lean"), &lean);
    EXPECT_EQ(lean.path(), "Bike/Rotator/Lean");
    root.SetParent(&lean);
    EXPECT_EQ(root.parent(), nullptr) << "a parent below would make a cycle";
    EXPECT_TRUE(lean.IsChildOf(root));
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    Transform& p = Make("P");
    Transform& c = Make("C", &p);
    Transform& sibling = Make("S", &p);
    const auto v = c.version();
    // Reading may fill a cache, but it must not count as a change.
    p.position();
    sibling.setLocalPosition({0, 1, 0});
    EXPECT_EQ(c.version(), v) << "a read or a sibling's move is no change";
    p.setPosition({1, 0, 0});
    EXPECT_GT(c.version(), v);
}

// The world placement composed afresh from the root down, the way the cache must come out.
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Uses local values alone and so never touches the cached world values it is compared with.
// Floating point results depend on the order of operations, so scaling, turning, adding and
// normalizing have to stay in this order for the bits to match.
Placement Composed(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Placement p = Composed(*t.parent());
    return {p.position + p.rotation * Vector3::Scale(p.scale, t.localPosition()),
            Quaternion::Normalize(p.rotation * t.localRotation()), Vector3::Scale(p.scale, t.localScale())};
}

// Compares bytes instead of using a tolerance, so even 0 and -0 count as different.
bool SameBits(const Placement& a, const Transform& t) {
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    return std::memcmp(&a.position, &position, sizeof position) == 0 &&
           std::memcmp(&a.rotation, &rotation, sizeof rotation) == 0 &&
           std::memcmp(&a.scale, &scale, sizeof scale) == 0;
}

// Random writes, reparenting and reads over a bushy top and one chain deeper than a read's path: each
// read must match a fresh compose bit for bit, and exactly the moved transform's subtree gets a new
// version.
TEST_F(TransformTest, LazyWorldPlacementsMatchAFreshComposeAndVersionsFollowTheSubtree) {
    std::vector<Transform*> all{&Make("Root")};
    // A binary tree: transform i hangs under (i - 1) / 2, so 1 and 2 are under the root and 11 is
    // under 5. The chain of 80 then continues downward from number 11, which makes 92 transforms
    // in all.
    for (int i = 1; i < 12; ++i) all.push_back(&Make("Bush", all[std::size_t(i - 1) / 2]));
    for (int i = 0; i < 80; ++i) all.push_back(&Make("Chain", all.back()));
    // A fixed seed, so that a step number in a failure message can be reached again.
    Random random(5);
    const auto anyOne = [&] { return all[std::size_t(random.Range(int(all.size())))]; };
    const auto small = [&] {
        return Vector3{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    };
    std::vector<std::uint64_t> before(all.size());
    for (int step = 0; step < 600; ++step) {
        for (std::size_t i = 0; i < all.size(); ++i) before[i] = all[i]->version();
        Transform& moved = *anyOne();
        bool changed = true;
        switch (random.Range(5)) {
            case 0: moved.setLocalPosition(small()); break;
            case 1: moved.setLocalRotation(Quaternion::Euler(small() * 90.0f)); break;
            // Each axis stays between 0.9 and 1.1, which keeps the product of scales down the long
            // chain within bounds.
            case 2: moved.setLocalScale(Vector3{1, 1, 1} + small() * 0.1f); break;
            case 3: moved.SetPositionAndRotation(small() * 10.0f, Quaternion::Euler(small() * 180.0f)); break;
            default: {
                Transform* parent = anyOne();
                // A transform counts as its own child here, so picking the moved one itself or one
                // below it would make a cycle; it becomes a root instead.
                if (parent->IsChildOf(moved)) parent = nullptr;
                // Setting the parent it already has is no change, and then no version may move.
                changed = parent != moved.parent();
                moved.SetParent(parent, random.Range(2) == 0);
            }
        }
        // Checks both ways: a transform in the moved subtree that keeps its version fails, and so
        // does one outside it that gets a new one.
        for (std::size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(all[i]->version() != before[i], changed && all[i]->IsChildOf(moved))
                << "step " << step << ", transform " << i;
        // Reading one at a time leaves the others stale, as a game leaves them.
        for (int reads = 0; reads < 3; ++reads) {
            const Transform& read = *anyOne();
            ASSERT_TRUE(SameBits(Composed(read), read)) << "step " << step << ": " << read.path();
        }
        ASSERT_EQ(engine.scene().FirstFault(), "") << "step " << step;
    }
}

// A scene without an engine stamps from whichever engine is current, so no counter tells its reads
// that nothing changed.
TEST(TransformWithoutAnEngine, FollowsAParentMovedWhileAnotherEngineIsCurrent) {
    Engine first;
    Engine second;
    Scene loose;
    first.MakeCurrent();
    Transform& parent = loose.CreateGameObject("P").transform();
    Transform& child = loose.CreateGameObject("C", &parent).transform();
    child.setLocalPosition({0, 0, 1});
    // This read leaves a world value cached while the first engine is current.
    ExpectNear(child.position(), {0, 0, 1});
    second.MakeCurrent();
    // Made under the second engine, so the first engine's counter knows nothing of it. A read that
    // trusted that counter after the switch back would still give (0, 0, 1) instead of (5, 0, 1).
    parent.setPosition({5, 0, 0});
    first.MakeCurrent();
    ExpectNear(child.position(), {5, 0, 1});
}

}  // namespace
