// The rider's FABRIK chains in the space of their root: reaching a target, stretching toward one out of
// reach, starting each solve from the rest pose or the last one, bending toward the pole, staying off
// while the rider is a ragdoll, and refusing a chain longer than its ancestors.

#include <cmath>
#include <string>

#include "kit/rider/IK.h"
#include "platform/core/Mathf.h"
#include "tests/support/EngineScenario.h"

using namespace platform;

namespace {

// Root -> Upper -> Lower -> Hand, each bone 1 m along +x from the last; the root turned and moved so
// that root space differs from world space.
class RiderIKTest : public EngineScenario {
protected:
    Tollan::IK& Chain(int chainLength = 2, bool withTarget = true) {
        Scene& s = engine.scene();
        s.BeginCreationBatch();
        root = &s.CreateGameObject("Root").transform();
        root->SetPositionAndRotation({3, 1, -2}, Quaternion::Euler(0, 30, 0));
        upper = &s.CreateGameObject("Upper", root).transform();
        lower = &s.CreateGameObject("Lower", upper).transform();
        lower->setLocalPosition({1, 0, 0});
        hand = &s.CreateGameObject("Hand", lower).transform();
        hand->setLocalPosition({1, 0, 0});
        if (withTarget) {
            target = &s.CreateGameObject("Grip").transform();
            target->setPosition(hand->position());
        }
        pole = &s.CreateGameObject("Pole").transform();
        Tollan::IK& ik = hand->gameObject().AddComponent<Tollan::IK>();
        ik.chainLength = chainLength;
        ik.target = withTarget ? target : nullptr;
        s.EndCreationBatch();
        return ik;
    }
    // A point given in the root's frame.
    Vector3 At(Vector3 local) const { return root->TransformPoint(local); }
    Vector3 Local(const Transform& t) const { return root->InverseTransformPoint(t.position()); }
    void ExpectLengthsKept() const {
        EXPECT_NEAR(Vector3::Distance(upper->position(), lower->position()), 1, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(lower->position(), hand->position()), 1, 1e-3f);
    }

    Transform* root = nullptr;
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
    Transform* pole = nullptr;
};

TEST_F(RiderIKTest, TheLastBoneReachesATargetWithinReach) {
    Tollan::IK& ik = Chain();
    target->setPosition(At({1, 1, 0.5f}));
    Frame();
    EXPECT_TRUE(ik.isValid());
    EXPECT_EQ(ik.chainRoot(), root);
    EXPECT_LT(Vector3::Distance(hand->position(), target->position()), 0.01f);
    EXPECT_NEAR(Vector3::Distance(upper->position(), At({0, 0, 0})), 0, 1e-4f) << "the top bone stays";
    ExpectLengthsKept();
    // Each bone points at the next: the lower bone's local +x runs along the forearm.
    const Vector3 forearm = Vector3::Normalize(hand->position() - lower->position());
    EXPECT_GT(Vector3::Dot(lower->right(), forearm), 0.999f);
}

TEST_F(RiderIKTest, ATargetOutOfReachStretchesTheChainStraightTowardIt) {
    Chain();
    target->setPosition(At({2, 3, 4}));
    Frame();
    const Vector3 towards = Vector3::Normalize(At({2, 3, 4}) - upper->position());
    EXPECT_LT(Vector3::Distance(lower->position(), upper->position() + towards), 1e-3f);
    EXPECT_LT(Vector3::Distance(hand->position(), upper->position() + towards * 2), 1e-3f);
}

struct SnapCase {
    const char* name;
    float snapBackStrength;
    bool sameElbowEachTime;
};

class SnapBackTest : public RiderIKTest, public ::testing::WithParamInterface<SnapCase> {};

// The target goes to a near point, away to one that swings the elbow, and back: from the rest pose
// each time the elbow comes back to where it was; from the last pose it stays swung.
TEST_P(SnapBackTest, EachSolveStartsFromTheRestPoseOrFromTheLastOne) {
    Tollan::IK& ik = Chain();
    ik.snapBackStrength = GetParam().snapBackStrength;
    target->setPosition(At({1.2f, 0.3f, 0}));
    Frame();
    const Vector3 first = Local(*lower);
    target->setPosition(At({0.2f, 0.3f, 1.4f}));
    Frames(3);
    target->setPosition(At({1.2f, 0.3f, 0}));
    Frame();
    EXPECT_LT(Vector3::Distance(hand->position(), target->position()), 0.01f);
    ExpectLengthsKept();
    const float moved = Vector3::Distance(Local(*lower), first);
    if (GetParam().sameElbowEachTime)
        EXPECT_LT(moved, 1e-3f);
    else
        EXPECT_GT(moved, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, SnapBackTest,
                         ::testing::Values(SnapCase{"FromRest", 1, true}, SnapCase{"FromLastPose", 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct PoleCase {
    const char* name;
    Vector3 pole;  // in the root's frame
    int side;      // sign of the elbow's z in the root's frame
};

class PoleTest : public RiderIKTest, public ::testing::WithParamInterface<PoleCase> {};

TEST_P(PoleTest, TheMiddleJointBendsTowardThePole) {
    Tollan::IK& ik = Chain();
    ik.pole = pole;
    pole->setPosition(At(GetParam().pole));
    target->setPosition(At({1.2f, 0, 0}));
    Frame();
    EXPECT_LT(Vector3::Distance(hand->position(), target->position()), 0.01f);
    ExpectLengthsKept();
    const Vector3 elbow = Local(*lower);
    EXPECT_GT(elbow.z * float(GetParam().side), 0.7f) << "bent out of the line toward the pole";
    EXPECT_NEAR(elbow.y, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, PoleTest,
                         ::testing::Values(PoleCase{"Ahead", {0.6f, 0, 2}, 1}, PoleCase{"Behind", {0.6f, 0, -2}, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RiderIKTest, WhileCrashedNeitherTheSolveNorTheExtraRotationIsApplied) {
    Tollan::IK& ik = Chain();
    ik.extraRotation = {0, 0, 20};
    ik.rotationParentNumber = 1;
    target->setPosition(At({1, 1, 0}));
    Frame();
    // The extra turn lands on the bone one above the hand, after the solve: the 1 m forearm swings 20
    // degrees off the target.
    const float offTarget = 2 * std::sin(10 * Mathf::Deg2Rad);
    EXPECT_NEAR(Vector3::Distance(hand->position(), target->position()), offTarget, 1e-3f);
    ik.hasCrashed = true;
    const Vector3 elbow = lower->position();
    const Quaternion turn = lower->rotation();
    target->setPosition(At({0, 2, 0}));
    Frames(3);
    EXPECT_EQ(lower->position(), elbow);
    EXPECT_EQ(lower->rotation(), turn);
    ik.hasCrashed = false;
    Frame();
    EXPECT_NEAR(Vector3::Distance(hand->position(), target->position()), offTarget, 1e-3f) << "solved again";
}

TEST_F(RiderIKTest, WithoutATargetOneIsMadeAtTheLastBone) {
    Tollan::IK& ik = Chain(2, false);
    ASSERT_NE(ik.target, nullptr);
    EXPECT_EQ(ik.target->gameObject().name(), "Hand Target");
    EXPECT_EQ(ik.target->position(), hand->position());
    const Vector3 rest = lower->position();
    Frame();
    EXPECT_LT(Vector3::Distance(lower->position(), rest), 1e-4f) << "the rest pose already reaches it";
}

TEST_F(RiderIKTest, AnIterationCountFromAFileCannotStallTheFrame) {
    Tollan::IK& ik = Chain();
    ik.delta = -1;  // never close enough to stop early
    ik.iterations = 2147483647;
    target->setPosition(At({1, 1, 0.5f}));
    Frame();
    EXPECT_LT(Vector3::Distance(hand->position(), target->position()), 0.01f);
}

struct BadChainCase {
    const char* name;
    int chainLength;
    const char* error;
};

class BadChainTest : public RiderIKTest, public ::testing::WithParamInterface<BadChainCase> {};

TEST_P(BadChainTest, AChainThatCannotBeBuiltIsNeverSolved) {
    Tollan::IK& ik = Chain(GetParam().chainLength);
    EXPECT_EQ(Log::CountCaptured(GetParam().error, LogLevel::Error), 1);
    EXPECT_FALSE(ik.isValid());
    const Vector3 elbow = lower->position(), tip = hand->position();
    target->setPosition(At({0, 1.5f, 0}));
    Frames(3);
    EXPECT_EQ(lower->position(), elbow);
    EXPECT_EQ(hand->position(), tip);
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 1) << "set up once, not every frame";
    // A length that fits sets the chain up again.
    ik.chainLength = 2;
    Frame();
    EXPECT_TRUE(ik.isValid());
    EXPECT_LT(Vector3::Distance(hand->position(), target->position()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadChainTest,
    ::testing::Values(BadChainCase{"LongerThanItsAncestors", 5, "The chain value is longer than the ancestor chain!"},
                      BadChainCase{"Negative", -1, "is negative"},
                      BadChainCase{"Huge", 2147483647, "The chain value is longer than the ancestor chain!"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
