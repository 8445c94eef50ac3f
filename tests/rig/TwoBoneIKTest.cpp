/*
 * Checks a two-bone arm that should place its hand on a target while the elbow bends toward a
 * hint. SetUp builds a shoulder, elbow and hand chain with a target and a hint, and each test
 * moves these, calls Solve and reads back world positions and rotations. The expected elbows
 * follow from both bones being 1 m long. Solves within a test run on the same bones, so the
 * results also depend on the rest pose being restored each time.
 */
#include <cmath>

#include "platform/rig/TwoBoneIKConstraint.h"
#include "tests/rig/RigFixture.h"

namespace rig_test {
namespace {

// An arm of two 1 m bones, bent upward at rest: shoulder at the origin, elbow at (0.8, 0.6, 0), hand at
// (1.6, 0, 0).
class TwoBoneIKTest : public RigFixture {
protected:
    // Positions are in world space even for the child bones, and parents come first because each
    // child needs its parent. The constraint comes last, since its setup stores the pointers made
    // above.
    void SetUp() override {
        shoulder = &Object("Shoulder", {0, 0, 0});
        elbow = &Object("Elbow", {0.8f, 0.6f, 0}, shoulder);
        hand = &Object("Hand", {1.6f, 0, 0}, elbow);
        target = &Object("Target", {1.6f, 0, 0});
        hint = &Object("Hint", {0, 2, 0});
        ik = &Constraint<TwoBoneIKConstraint>("Arm", [&](TwoBoneIKConstraint& c) {
            c.root = shoulder;
            c.mid = elbow;
            c.tip = hand;
            c.target = target;
            c.hint = hint;
        });
    }

    // These point into the engine's scene, which owns the objects; the fixture frees nothing.
    Transform* shoulder = nullptr;
    Transform* elbow = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
    Transform* hint = nullptr;
    TwoBoneIKConstraint* ik = nullptr;
};

struct ReachCase {
    const char* what;
    Vector3 target;
    Vector3 hint;
    Vector3 elbow;  // by hand: on the circle where both 1 m bones meet, on the hint's side
    Vector3 hand;
};

// For a target 1.2 m away the elbow lies 0.6 along the line and sqrt(1 - 0.36) = 0.8 off it,
// toward the hint. At 2 m the arm is straight and the hint has no say. The target (3, 0, 4) is 5 m
// away, so the arm points along (0.6, 0, 0.8) and the hand stops at 2 m.
TEST_F(TwoBoneIKTest, ReachesOrPointsAtTheTargetWithTheElbowOnTheHintsSide) {
    const ReachCase cases[] = {
        {"reachable, hint above", {1.2f, 0, 0}, {0.6f, 2, 0}, {0.6f, 0.8f, 0}, {1.2f, 0, 0}},
        {"reachable, hint below bends the other way", {1.2f, 0, 0}, {0.6f, -2, 0}, {0.6f, -0.8f, 0}, {1.2f, 0, 0}},
        {"reachable ahead, hint above it", {0, 0, 1.2f}, {0, 2, 0.6f}, {0, 0.8f, 0.6f}, {0, 0, 1.2f}},
        {"reachable, hint to the side", {1.2f, 0, 0}, {0.6f, 0, 3}, {0.6f, 0, 0.8f}, {1.2f, 0, 0}},
        {"at full stretch", {0, 2, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}},
        {"out of reach: straight at it", {3, 0, 4}, {0, 2, 0}, {0.6f, 0, 0.8f}, {1.2f, 0, 1.6f}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        target->setPosition(c.target);
        hint->setPosition(c.hint);
        Solve();
        EXPECT_TRUE(VectorNear(elbow->position(), c.elbow, 1e-4f));
        EXPECT_TRUE(VectorNear(hand->position(), c.hand, 1e-4f));
        // The bones may turn but not stretch, even when the target is out of reach.
        EXPECT_NEAR(Vector3::Distance(shoulder->position(), elbow->position()), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(elbow->position(), hand->position()), 1.0f, 1e-5f);
    }
}

struct WeightCase {
    float weight;
    float positionWeight;
    Vector3 elbow;
    Vector3 hand;
};

TEST_F(TwoBoneIKTest, WeightsBlendFromTheRestPose) {
    target->setPosition({1.2f, 0, 0});
    hint->setPosition({0.7f, 2, 0});
    // Elbow height when the hand is 1.4 m away, about 0.714. Averaging the rest elbow with the
    // fully solved one would give 0.7 and shorten the bones, so the expected pose is a proper
    // solve for the blended hand position.
    const float h = std::sqrt(1.0f - 0.7f * 0.7f);
    const WeightCase cases[] = {
        {0.0f, 1.0f, {0.8f, 0.6f, 0}, {1.6f, 0, 0}},  // the rest pose
        {1.0f, 0.0f, {0.8f, 0.6f, 0}, {1.6f, 0, 0}},  // no pull on the position
        {1.0f, 1.0f, {0.6f, 0.8f, 0}, {1.2f, 0, 0}},
        {0.5f, 1.0f, {0.7f, h, 0}, {1.4f, 0, 0}},  // halfway between the rest hand and the target
        {1.0f, 0.5f, {0.7f, h, 0}, {1.4f, 0, 0}},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << ", position weight " << c.positionWeight);
        ik->weight = c.weight;
        ik->targetPositionWeight = c.positionWeight;
        // Twice: the rest pose comes back before every solve, so a result never feeds the next one.
        Solve();
        Solve();
        EXPECT_TRUE(VectorNear(elbow->position(), c.elbow, 1e-4f));
        EXPECT_TRUE(VectorNear(hand->position(), c.hand, 1e-4f));
    }
}

TEST_F(TwoBoneIKTest, TheHandTakesTheTargetsRotationByItsWeight) {
    target->SetPositionAndRotation({1.2f, 0, 0}, Quaternion::Euler(0, 90, 0));
    Solve();
    EXPECT_TRUE(SameRotation(hand->rotation(), Quaternion::Euler(0, 90, 0)));
    ik->targetRotationWeight = 0.0f;
    Solve();
    const Quaternion carried = hand->rotation();  // as the bent forearm carries it
    // If the carried rotation already matched the target's, the half-weight check below would pass
    // whatever the weight did.
    EXPECT_FALSE(SameRotation(carried, Quaternion::Euler(0, 90, 0), 1e-2f));
    ik->targetRotationWeight = 0.5f;
    Solve();
    EXPECT_TRUE(SameRotation(hand->rotation(), Quaternion::Slerp(carried, Quaternion::Euler(0, 90, 0), 0.5f)));
}

TEST_F(TwoBoneIKTest, AStraightChainStillBendsTowardTheHint) {
    // Done before the first Solve, so the straight arm becomes the rest pose. The elbow moves
    // first because it carries the hand with it. A straight arm has no bend plane of its own, so
    // the side comes from the hint alone, here -Z.
    elbow->setPosition({1, 0, 0});
    hand->setPosition({2, 0, 0});
    target->setPosition({1.2f, 0, 0});
    hint->setPosition({0.6f, 0, -2});
    Solve();
    EXPECT_TRUE(VectorNear(elbow->position(), {0.6f, 0, -0.8f}, 1e-4f));
    EXPECT_TRUE(VectorNear(hand->position(), {1.2f, 0, 0}, 1e-4f));
}

TEST_F(TwoBoneIKTest, DegenerateInputLeavesFiniteBones) {
    // In turn: a target on the shoulder, which gives no direction; one on the resting elbow; one
    // that is not a number; and one whose squared distance overflows a float. Only finiteness is
    // checked, not where the bones end up.
    const Vector3 targets[] = {{0, 0, 0}, {0.8f, 0.6f, 0}, {NAN, 0, 0}, {1e30f, 0, 0}};
    for (const Vector3 t : targets) {
        target->setPosition(t);
        hint->setPosition({0, 0, 0});  // on the root: no side to bend to
        Solve();
        EXPECT_TRUE(elbow->position().isFinite());
        EXPECT_TRUE(hand->position().isFinite());
        EXPECT_TRUE(hand->rotation().isFinite());
    }
    // Without a target the arm must return to its rest pose, even after the bad inputs above.
    ik->target = nullptr;
    Solve();
    EXPECT_TRUE(VectorNear(hand->position(), {1.6f, 0, 0}));
}

}  // namespace
}  // namespace rig_test
