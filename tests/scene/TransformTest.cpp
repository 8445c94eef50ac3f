/*
 * Checks a Transform's placement arithmetic, its conversions between local and world space, and
 * the rules for changing the hierarchy, using objects created in a live engine. Expected values
 * are worked out by hand from quarter turns and simple scales and compared within a small
 * tolerance. World values are read again after a parent changes, so a stale cache would show up as
 * a wrong position.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.01f); }

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.scene().CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, ChildFollowsParentPlacement) {
    Transform& p = Make("P");
    p.SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    p.setLocalScale({2, 2, 2});
    Transform& c = Make("C", &p);
    c.setLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the
    // parent's (10, 0, 0).
    ExpectNear(c.position(), {12, 0, 0});  // local forward is world right, doubled
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    // Unlike TransformDirection above, this applies the parent's scale, hence length 2.
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    p.setPosition({0, 0, 0});
    ExpectNear(c.position(), {2, 0, 0});  // cached world values follow a parent move
}

struct ParentCase {
    Vector3 parentPos;
    Vector3 parentEuler;
    Vector3 parentScale;
};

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
    // Detached while keeping its world placement, so the child's local position is (1, 2, 3) again
    // for the next step.
    c.SetParent(nullptr, true);
    ExpectNear(c.position(), {1, 2, 3});
    // Without keeping the world placement the local values stay, and the world position becomes
    // whatever the parent makes of them.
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
    // Clears the yaw so that the pitch below starts from the identity.
    t.setRotation(Quaternion::identity());
    t.Rotate({90, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0});  // +X pitches the nose down

    Transform& orbit = Make("O");
    orbit.setPosition({0, 0, 5});
    orbit.RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(orbit.position(), {5, 0, 0});
    // RotateAround turns the object as well as moving it along the arc.
    ExpectNear(orbit.forward(), {1, 0, 0});

    orbit.LookAt(Vector3{5, 0, 10});
    ExpectNear(orbit.forward(), {0, 0, 1});
    const Quaternion before = orbit.rotation();
    orbit.LookAt(orbit.position());
    // There is no direction to look along when the target is the object's own position.
    EXPECT_EQ(orbit.rotation(), before) << "looking at its own position keeps the rotation";
}

TEST_F(TransformTest, FindsByPathAndRefusesCycles) {
    Transform& root = Make("Bike");
    Transform& rot = Make("Rotator", &root);
    Transform& lean = Make("Lean", &rot);
    EXPECT_EQ(root.Find("Rotator/Lean"), &lean);
    // Find follows the path from the direct children down, while FindDeep searches below them too.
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
    // Read before the move; only a difference is required, not a particular value.
    const auto v = c.version();
    p.setPosition({1, 0, 0});
    EXPECT_NE(c.version(), v);
}

}  // namespace
