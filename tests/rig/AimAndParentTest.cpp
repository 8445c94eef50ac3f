/*
 * Checks the aim, parent and rotation constraints against poses worked out by hand. Each test
 * places plain objects, creates a constraint with its bone already set, then fills in sources and
 * weights and calls Solve. The tables reuse one constraint and never put the bone back themselves,
 * so they also rely on Solve starting from the rest pose and not from the previous result.
 */
#include "platform/rig/MultiAimConstraint.h"
#include "platform/rig/MultiParentConstraint.h"
#include "platform/rig/MultiRotationConstraint.h"
#include "tests/rig/RigFixture.h"

namespace rig_test {
namespace {

using AimTest = RigFixture;
using ParentTest = RigFixture;

struct AimCase {
    const char* what;
    Vector3 source1, source2;
    float weight1, weight2;
    // How far to go from the rest pose to the full result: 0.5 turns a 45 degree aim into 22.5.
    float constraintWeight;
    Quaternion expected;  // by hand, from a head at (0, 1, 0) facing +Z
};

// The sources' positions are averaged first and the aim is taken at that point. (-1, 1, 1) and (3,
// 1, 1) average to (1, 1, 1), which is 45 degrees right of the head; averaging the two headings,
// -45 and about 71.6, would give about 13.3. With weights 3 and 1, (0, 1, 1) and (4, 1, 1) meet at
// the same point.
TEST_F(AimTest, TurnsTheAimAxisAtTheWeightedSources) {
    const AimCase cases[] = {
        {"one source ahead right", {1, 1, 1}, {0, 0, 0}, 1, 0, 1, Quaternion::Euler(0, 45, 0)},
        {"a weight 0 source takes no part", {1, 1, 1}, {-5, 1, 0}, 1, 0, 1, Quaternion::Euler(0, 45, 0)},
        {"mean of two sources", {-1, 1, 1}, {3, 1, 1}, 1, 1, 1, Quaternion::Euler(0, 45, 0)},
        {"weights pull the mean", {0, 1, 1}, {4, 1, 1}, 3, 1, 1, Quaternion::Euler(0, 45, 0)},
        {"half weight, half the turn", {1, 1, 1}, {0, 0, 0}, 1, 0, 0.5f, Quaternion::Euler(0, 22.5f, 0)},
        {"weight 0 stays at rest", {1, 1, 1}, {0, 0, 0}, 1, 0, 0, Quaternion::identity()},
        {"down and ahead pitches down", {0, 0, 1}, {0, 0, 0}, 1, 0, 1, Quaternion::Euler(45, 0, 0)},
        {"source on the head: no turn", {0, 1, 0}, {0, 0, 0}, 1, 0, 1, Quaternion::identity()},
    };
    Transform& head = Object("Head", {0, 1, 0});
    Transform& a = Object("A", {});
    Transform& b = Object("B", {});
    auto& aim = Constraint<MultiAimConstraint>("HeadRig", [&](MultiAimConstraint& c) { c.constrainedObject = &head; });
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.what);
        a.setPosition(c.source1);
        b.setPosition(c.source2);
        // The whole list is replaced for each case, so no weight carries over from the case
        // before.
        aim.sourceObjects = {{&a, c.weight1}, {&b, c.weight2}};
        aim.weight = c.constraintWeight;
        Solve();
        EXPECT_TRUE(SameRotation(head.rotation(), c.expected));
        EXPECT_TRUE(VectorNear(head.position(), {0, 1, 0}));
    }
}

TEST_F(AimTest, AnotherAimAxisPointsThatAxis) {
    Transform& bone = Object("Bone", {0, 0, 0});
    Transform& source = Object("Source", {0, 0, 5});
    auto& aim = Constraint<MultiAimConstraint>("Rig", [&](MultiAimConstraint& c) { c.constrainedObject = &bone; });
    aim.sourceObjects = {{&source, 1}};
    aim.aimAxis = {0, 1, 0};
    Solve();
    // Only the direction of the aimed axis is checked; the roll around it is left open.
    EXPECT_TRUE(VectorNear(bone.up(), {0, 0, 1}));
}

struct ParentCase {
    const char* what;
    float weight1, weight2;
    float constraintWeight;
    Vector3 position;
    Quaternion rotation;
};

// Weights are relative to their sum: 3 and 1 give (3 * (2, 0, 0) + (0, 0, 2)) / 4 = (1.5, 0, 0.5)
// and a quarter of the 90 degree turn, 22.5. A sum of zero must leave the rest pose and not divide
// by zero. No offset is kept here, so at full weight the bone lands on the sources and loses its
// rest height of 1.
TEST_F(ParentTest, PlacesTheBoneAtTheWeightedSources) {
    // Sources at (2, 0, 0) facing +Z and at (0, 0, 2) turned 90 degrees right; the bone rests at (0, 1, 0).
    Transform& hips = Object("Hips", {0, 1, 0});
    Transform& a = Object("A", {2, 0, 0});
    Transform& b = Object("B", {0, 0, 2}, nullptr, Quaternion::Euler(0, 90, 0));
    auto& parent =
        Constraint<MultiParentConstraint>("HipRig", [&](MultiParentConstraint& c) { c.constrainedObject = &hips; });
    const ParentCase cases[] = {
        {"first source only", 1, 0, 1, {2, 0, 0}, Quaternion::identity()},
        {"second source only", 0, 1, 1, {0, 0, 2}, Quaternion::Euler(0, 90, 0)},
        {"even blend", 1, 1, 1, {1, 0, 1}, Quaternion::Euler(0, 45, 0)},
        {"three to one", 3, 1, 1, {1.5f, 0, 0.5f}, Quaternion::Euler(0, 22.5f, 0)},
        {"half weight: halfway from the rest pose", 1, 0, 0.5f, {1, 0.5f, 0}, Quaternion::identity()},
        {"weight 0: the rest pose", 0, 1, 0, {0, 1, 0}, Quaternion::identity()},
        {"no source takes part: the rest pose", 0, 0, 1, {0, 1, 0}, Quaternion::identity()},
    };
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.what);
        parent.sourceObjects = {{&a, c.weight1}, {&b, c.weight2}};
        parent.weight = c.constraintWeight;
        Solve();
        EXPECT_TRUE(VectorNear(hips.position(), c.position, 1e-4f));
        EXPECT_TRUE(SameRotation(hips.rotation(), c.rotation, 1e-4f));
    }
}

TEST_F(ParentTest, MaintainOffsetCarriesTheRestPlacementWithTheSource) {
    Transform& hips = Object("Hips", {0, 1, 0});
    Transform& source = Object("Seat", {0, 0, 0});
    auto& parent =
        Constraint<MultiParentConstraint>("HipRig", [&](MultiParentConstraint& c) { c.constrainedObject = &hips; });
    parent.sourceObjects = {{&source, 1}};
    // Set before the first Solve, so that the offset is measured while the seat is still at the
    // origin.
    parent.maintainOffset = true;
    Solve();  // takes the rest pose and the offset: one metre above the seat
    source.SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 0, 90));
    Solve();
    // Rolled 90 degrees about +Z (left-handed: clockwise looking along Z), up turns into -X.
    EXPECT_TRUE(VectorNear(hips.position(), {4, 0, 0}, 1e-4f));
    EXPECT_TRUE(SameRotation(hips.rotation(), Quaternion::Euler(0, 0, 90)));
}

TEST_F(ParentTest, MultiRotationTurnsWithItsOffsetAndKeepsThePosition) {
    Transform& spine = Object("Spine", {0, 1, 0});
    // Placed far away on purpose: if the source's position leaked into the result, the spine would
    // leave (0, 1, 0).
    Transform& a = Object("A", {9, 9, 9}, nullptr, Quaternion::Euler(0, 90, 0));
    Transform& b = Object("B", {}, nullptr, Quaternion::identity());
    auto& rotation = Constraint<MultiRotationConstraint>(
        "SpineRig", [&](MultiRotationConstraint& c) { c.constrainedObject = &spine; });
    rotation.sourceObjects = {{&a, 1}, {&b, 1}};
    // Euler angles in degrees, applied after the blend and in the blended frame: equal weights on
    // 90 and 0 give a yaw of 45, then a pitch of 10 is multiplied on the right.
    rotation.offset = {10, 0, 0};
    Solve();
    EXPECT_TRUE(VectorNear(spine.position(), {0, 1, 0}));
    EXPECT_TRUE(SameRotation(spine.rotation(), Quaternion::Euler(0, 45, 0) * Quaternion::Euler(10, 0, 0), 1e-4f));
    // The spine already holds the full result, so the halfway pose comes out only if the solve
    // starts again from the rest pose.
    rotation.weight = 0.5f;
    Solve();
    EXPECT_TRUE(SameRotation(spine.rotation(),
                             Quaternion::Slerp({}, Quaternion::Euler(0, 45, 0) * Quaternion::Euler(10, 0, 0), 0.5f),
                             1e-4f));
}

}  // namespace
}  // namespace rig_test
