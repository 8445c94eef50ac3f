// The rider's pose: which pose target each part follows in each state, the lean offsets and knee
// spread, the hands and the reverse step cycle, on a small fixture of bare transforms; then the real
// rider template seated on the Kestrel bike.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bike/BikerAnimationController.h"
#include "platform/rig/Animator.h"
#include "platform/scene/Engine.h"
#include "tests/bike/KestrelScenario.h"
#include "tests/core/CoreExpect.h"

namespace kestrel_test {
namespace {

using pelmora_test::SameRotation;
using pelmora_test::VectorNear;

// Every pose target at its own spot on a line, so that a rig target's position names the pose target
// it followed. The rig targets sit apart from them, the knee hints at (+-0.3, 1, 0.3).
class PoseFixture : public ::testing::Test {
protected:
    // Also called again in the middle of a test to get a fresh rider. It then adds a second set of
    // objects to the same scene and points pose and byName at the new ones, so references taken
    // before the call still mean the old rider.
    void SetUp() override {
        Scene& s = engine.scene();
        s.BeginCreationBatch();
        pose = &s.CreateGameObject("Rider").AddComponent<Kestrel::BikerAnimationController>();
        pose->setEnabled(false);  // driven by hand: UpdatePose, not the frame
        using P = Kestrel::BikerAnimationController;
        // Pointers to members, so one loop can create and wire all the pose targets. This array
        // and names below run in parallel: an entry added to one needs its partner at the same
        // place in the other, and the loop's count of 19 raised.
        Transform* P::*const poseTargets[] = {
            &P::hipIdleTarget,      &P::hipNormalSpeedTarget,   &P::hipHighSpeedTarget,     &P::hipInAirTarget,
            &P::hipReverseTarget,   &P::spineIdleTarget,        &P::spineNormalSpeedTarget, &P::spineHighSpeedTarget,
            &P::spineReverseTarget, &P::leftlegIdleTarget,      &P::leftlegInMotionTarget,  &P::leftlegReverseTarget,
            &P::rightlegIdleTarget, &P::rightlegInMotionTarget, &P::rightlegReverseTarget,  &P::leftHandTarget,
            &P::rightHandTarget,    &P::leftHandReverseTarget,  &P::rightHandReverseTarget};
        const char* names[] = {"HipIdle",      "HipNormal",   "HipHigh",         "HipInAir",        "HipReverse",
                               "SpineIdle",    "SpineNormal", "SpineHigh",       "SpineReverse",    "LeftIdle",
                               "LeftInMotion", "LeftReverse", "RightIdle",       "RightInMotion",   "RightReverse",
                               "LeftGrip",     "RightGrip",   "LeftHandReverse", "RightHandReverse"};
        for (int i = 0; i < 19; ++i) {
            Transform& t = s.CreateGameObject(names[i]).transform();
            // Entry i sits at x = i + 1: HipIdle at 1, SpineIdle at 6, LeftIdle at 10, RightGrip
            // at 17. No two share a spot, so following the wrong target can't pass as the right
            // one.
            t.setLocalPosition({float(i + 1), 0, 0});
            pose->*poseTargets[i] = &t;
            byName[names[i]] = &t;
        }
        // Starts off the line, at z -5, so a rig target that was never moved matches no pose
        // target.
        pose->hipTarget_rig = &Rig("HipTarget", {0, 0, -5});
        pose->spineRootTarget_rig = &Rig("SpineRootTarget", {0, 0, -5});
        pose->spineTipTarget_rig = &Rig("SpineTipTarget", {0, 0, -5});
        pose->rightLegTarget_rig = &Rig("RightLegTarget", {0, 0, -5});
        pose->leftLegTarget_rig = &Rig("LeftLegTarget", {0, 0, -5});
        pose->rightLegHint_rig = &Rig("RightLegHint", {0.3f, 1, 0.3f});
        pose->leftLegHint_rig = &Rig("LeftLegHint", {-0.3f, 1, 0.3f});
        pose->rightHandTarget_rig = &Rig("RightHandTarget", {0, 0, -5});
        pose->leftHandTarget_rig = &Rig("LeftHandTarget", {0, 0, -5});
        s.EndCreationBatch();
        // Called by hand, and only once all the targets are wired, because it already uses them:
        // it puts the hip and the feet on their idle targets.
        pose->Start();
    }

    Transform& Rig(const char* name, Vector3 at) {
        Transform& t = engine.scene().CreateGameObject(name).transform();
        t.setLocalPosition(at);
        return t;
    }
    // One frame long enough for every blend to arrive.
    void Snap(Kestrel::BikePoseInput in, float time = 0.0f) { pose->UpdatePose(in, 1.0f, time); }
    // Reads where the target is now, not where SetUp put it. The reverse foot targets are moved by
    // UpdatePose, so asking before and after an update can give different answers. An unknown name
    // throws.
    Vector3 At(const char* name) { return byName.at(name)->position(); }

    Engine engine;
    Kestrel::BikerAnimationController* pose = nullptr;
    std::map<std::string, Transform*> byName;
};

struct ChoiceCase {
    const char* what;
    Vector3 velocity;  // the bike's local velocity
    bool grounded;
    bool burnout;
    // Sets useReverseLegAnimation. When off, hip, spine and feet ignore reversing, while the hands
    // still change over.
    bool reverseLegs;
    const char* hip;
    const char* spine;
    // Feet and hands hold just the end of a name; the test puts "Left" or "Right" in front, so one
    // word covers both sides.
    const char* feet;   // "Idle", "InMotion" or "Reverse"
    const char* hands;  // "Grip" or "HandReverse"
};

TEST_F(PoseFixture, PoseTargetsFollowTheSpeedBandAndTheBikesState) {
    // clang-format off
    const ChoiceCase cases[] = {
        {"standing", {0, 0, 0}, true, false, true, "HipIdle", "SpineIdle", "Idle", "Grip"},
        {"just below the normal threshold", {0, 0, 0.999f}, true, false, true, "HipIdle", "SpineIdle", "Idle", "Grip"},
        {"exactly the normal threshold", {0, 0, 1}, true, false, true, "HipNormal", "SpineNormal", "InMotion", "Grip"},
        {"just below the high threshold", {0, 0, 9.999f}, true, false, true, "HipNormal", "SpineNormal", "InMotion", "Grip"},
        {"exactly the high threshold", {0, 0, 10}, true, false, true, "HipHigh", "SpineHigh", "InMotion", "Grip"},
        {"sliding sideways counts the whole speed", {3, 0, 0}, true, false, true, "HipNormal", "SpineNormal", "InMotion", "Grip"},
        {"in the air at rest", {0, 0, 0}, false, false, true, "HipInAir", "SpineIdle", "InMotion", "Grip"},
        {"in the air fast", {0, 0, 12}, false, false, true, "HipInAir", "SpineHigh", "InMotion", "Grip"},
        {"exactly -0.5 is not reversing", {0, 0, -0.5f}, true, false, true, "HipIdle", "SpineIdle", "Idle", "Grip"},
        {"-0.5 as a diagonal is not reversing", {0.3f, 0, -0.4f}, true, false, true, "HipIdle", "SpineIdle", "Idle", "Grip"},
        {"reversing", {0, 0, -0.6f}, true, false, true, "HipReverse", "SpineReverse", "Reverse", "HandReverse"},
        {"fast backwards is still slow", {0, 0, -3}, true, false, true, "HipReverse", "SpineReverse", "Reverse", "HandReverse"},
        {"rolling back in a burnout", {0, 0, -0.6f}, true, true, true, "HipIdle", "SpineIdle", "Idle", "Grip"},
        {"reverse legs off: the hands still move", {0, 0, -0.6f}, true, false, false, "HipIdle", "SpineIdle", "Idle", "HandReverse"},
        {"rolling back in the air", {0, 0, -0.6f}, false, false, true, "HipInAir", "SpineReverse", "InMotion", "HandReverse"},
    };
    // clang-format on
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        pose->useReverseLegAnimation = c.reverseLegs;
        Kestrel::BikePoseInput in;
        in.localBikeVelocity = c.velocity;
        in.bikeIsGrounded = c.grounded;
        in.isDoingBurnout = c.burnout;
        Snap(in);
        EXPECT_TRUE(VectorNear(pose->hipTarget_rig->position(), At(c.hip)));
        EXPECT_TRUE(VectorNear(pose->spineRootTarget_rig->position(), At(c.spine)));
        EXPECT_TRUE(VectorNear(pose->spineTipTarget_rig->position(), At(c.spine)));
        EXPECT_TRUE(VectorNear(pose->leftLegTarget_rig->position(), At((std::string("Left") + c.feet).c_str())));
        EXPECT_TRUE(VectorNear(pose->rightLegTarget_rig->position(), At((std::string("Right") + c.feet).c_str())));
        EXPECT_TRUE(VectorNear(pose->leftHandTarget_rig->position(), At((std::string("Left") + c.hands).c_str())));
        EXPECT_TRUE(VectorNear(pose->rightHandTarget_rig->position(), At((std::string("Right") + c.hands).c_str())));
    }
}

TEST_F(PoseFixture, RigTargetsEaseTowardTheirPoseTargetsAndTheHandsFollowAtOnce) {
    // Turned so that the hand has a rotation to take over as well; the other pose targets keep the
    // identity.
    byName.at("RightGrip")->setRotation(Quaternion::Euler(0, 30, 0));
    // Before the first frame the hip and feet were put on their idle targets; the spine only turned.
    EXPECT_TRUE(VectorNear(pose->hipTarget_rig->position(), At("HipIdle")));
    EXPECT_TRUE(VectorNear(pose->leftLegTarget_rig->position(), At("LeftIdle")));
    pose->UpdatePose({}, 0.1f, 0.0f);  // blend 0.1 x 5 = 0.5
    // Half way from (0, 0, -5) to SpineIdle at (6, 0, 0), which is (3, 0, -2.5). The spine still
    // starts from its own spot here because Start did not move it.
    EXPECT_TRUE(VectorNear(pose->spineRootTarget_rig->position(), Vector3::Lerp({0, 0, -5}, At("SpineIdle"), 0.5f)));
    // In the same half-blended frame the hand is already fully on the grip. If hands were eased
    // like the rest, they would trail behind the handlebar.
    EXPECT_TRUE(VectorNear(pose->rightHandTarget_rig->position(), At("RightGrip")));
    EXPECT_TRUE(SameRotation(pose->rightHandTarget_rig->rotation(), Quaternion::Euler(0, 30, 0)));
    // The upper spine carries its extra pitch on top of the pose target's rotation.
    Snap({});
    EXPECT_TRUE(SameRotation(pose->spineRootTarget_rig->rotation(), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(pose->spineTipTarget_rig->rotation(), Quaternion::Euler(10, 0, 0)));
}

struct LeanCase {
    const char* what;
    // Degrees. What counts is lean / maxLean, which keeps its sign and may go beyond 1.
    float lean, maxLean;
    // Zero switches the hip's roll off. The direction of the roll comes with the sign of the lean.
    int steer;
    // Their product is how far the hip's roll and the knees get in this one frame; 1 or more means
    // all the way.
    float dt, leanSpeed;
    Vector3 hipOffset;  // in the hip pose target's frame
    float hipRoll, spineRoll;
    float kneeShift;  // outward, each knee
};

TEST_F(PoseFixture, LeanShiftsAndRollsHipAndSpineAndSpreadsBothKnees) {
    // With r = lean / maxLean the hip moves by -0.2 r sideways and down by 0.1 |r|, the hip rolls
    // by 20 r and the spine by 10 r. At 20 of 40 degrees r is 0.5: offset (-0.1, -0.05, 0), rolls
    // 10 and 5. The knees spread by 0.2 |r| times |r|, the second factor held at 1: 0.05 at half
    // lean, 0.2 at full and 0.3 at r = 1.5. A maximum of 0 gives no lean at all instead of a
    // division by zero.
    const LeanCase cases[] = {
        {"half lean, steering", 20, 40, 1, 1, 20, {-0.1f, -0.05f, 0}, 10, 5, 0.5f * 0.1f},
        {"full lean the other way", -40, 40, -1, 1, 20, {0.2f, -0.1f, 0}, -20, -10, 0.2f},
        {"beyond full lean keeps growing", 60, 40, 1, 1, 20, {-0.3f, -0.15f, 0}, 30, 15, 0.3f},
        {"not steering: no hip roll", 20, 40, 0, 1, 20, {-0.1f, -0.05f, 0}, 0, 5, 0.05f},
        {"a bike that cannot lean", 20, 0, 1, 1, 20, {0, 0, 0}, 0, 0, 0},
        // dt x leanSpeed 0.5: the roll blend and the knees get half way.
        {"half a blend", 40, 40, 1, 0.025f, 20, {-0.2f, -0.1f, 0}, 10, 10, 0.1f},
    };
    for (const LeanCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh rider: the roll blend and the knees start from rest
        pose->leanSpeed = c.leanSpeed;
        // The blend is dt x transitionSpeed, here 1 for any dt: the row with dt 0.025 gets a speed
        // of 40. Hip and spine targets thus arrive in full, and a partial result can come only
        // from leanSpeed.
        pose->transitionSpeed = 1.0f / c.dt;  // the rig targets arrive this frame
        Kestrel::BikePoseInput in;
        in.currentLeanAngle = c.lean;
        in.maxLeanAngle = c.maxLean;
        in.CurrentSteerInput = c.steer;
        pose->UpdatePose(in, c.dt, 0.0f);
        EXPECT_TRUE(VectorNear(pose->hipTarget_rig->position(), At("HipIdle") + c.hipOffset));
        // In the half-blend row the hip has reached 10 of its 20 degrees, while the spine's roll
        // below is already at its full 10: leanSpeed eases the hip's roll but not the spine's.
        EXPECT_TRUE(SameRotation(pose->hipTarget_rig->rotation(), Quaternion::Euler(0, 0, c.hipRoll)));
        EXPECT_TRUE(SameRotation(pose->spineRootTarget_rig->rotation(), Quaternion::Euler(0, 0, c.spineRoll)));
        EXPECT_TRUE(SameRotation(pose->spineTipTarget_rig->rotation(), Quaternion::Euler(10, 0, c.spineRoll)));
        // The knees move apart whichever way the bike leans. In the first row the hints go from x
        // -0.3 and 0.3 to -0.35 and 0.35, and their height and depth stay as they were.
        EXPECT_TRUE(VectorNear(pose->leftLegHint_rig->localPosition(), {-0.3f - c.kneeShift, 1, 0.3f}));
        EXPECT_TRUE(VectorNear(pose->rightLegHint_rig->localPosition(), {0.3f + c.kneeShift, 1, 0.3f}));
    }
}

struct StepCase {
    float time;           // seconds; the cycle's angle is 5 x time
    Vector3 left, right;  // offsets from the feet's rest, height 0.25 and reach 0.5
};

TEST_F(PoseFixture, ReverseFeetStepInOppositePhaseWhateverTheState) {
    // The angle is 5 x time, so PI / 10 seconds make PI / 2.
    const float quarter = Mathf::PI / 10.0f;  // a quarter of the cycle
    // With a as the angle, the left foot is at height 0.25 sin a and reach 0.5 cos a, and the
    // right foot is half a cycle behind. A negative height is held at 0, the foot being on the
    // ground for that half. The last row has a = 30 degrees: the left foot is at 0.125 and 0.5 cos
    // 30, the right one on the ground at the opposite reach.
    const StepCase cases[] = {
        {0, {0, 0, 0.5f}, {0, 0, -0.5f}},
        {quarter, {0, 0.25f, 0}, {0, 0, 0}},
        {2 * quarter, {0, 0, -0.5f}, {0, 0, 0.5f}},
        {3 * quarter, {0, 0, 0}, {0, 0.25f, 0}},
        {quarter / 3, {0, 0.125f, 0.5f * std::cos(Mathf::PI / 6)}, {0, 0, -0.5f * std::cos(Mathf::PI / 6)}},
    };
    // Has to be read before the first UpdatePose, which moves these two targets away from their
    // rest.
    const Vector3 leftRest = At("LeftReverse"), rightRest = At("RightReverse");
    for (const float speed : {0.0f, -2.0f, 20.0f}) {  // standing, reversing and riding: the cycle runs on
        for (const StepCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << ", time " << c.time);
            Kestrel::BikePoseInput in;
            in.localBikeVelocity = {0, 0, speed};
            // The position follows from the time alone. It is reached in one short frame of 0.02
            // without easing, and it does not build up: after many calls the offsets still count
            // from the same rest.
            pose->UpdatePose(in, 0.02f, c.time);
            EXPECT_TRUE(VectorNear(At("LeftReverse"), leftRest + c.left, 1e-5f));
            EXPECT_TRUE(VectorNear(At("RightReverse"), rightRest + c.right, 1e-5f));
        }
    }
}

// The template's rider on the template's bike.
class SeatedRiderTest : public KestrelScenario {
protected:
    Transform& Find(const char* path) { return engine.scene().Find(path)->transform(); }
    // Position of a bone of the rider's skeleton, given its path below the rider. Comparing it
    // with PoseTarget checks the finished pose and not just the rig targets in between.
    Vector3 Bone(const char* bone) {
        return Find((std::string("Bike/Rotator/Wheelie/Lean/Rider/") + bone).c_str()).position();
    }
    // Position of an object below the part of the bike that leans, so it is read where the bike
    // has carried it by now.
    Vector3 PoseTarget(const char* name) {
        return Find((std::string("Bike/Rotator/Wheelie/Lean/") + name).c_str()).position();
    }
};

TEST_F(SeatedRiderTest, HandsHoldTheGripsAndTheFeetFollowTheBike) {
    LoadScene("flat");
    // The key is never released, so the bike accelerates from the start to the end of the test.
    Controls("0 key_down W\n");
    Settle();
    const char* hand = "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand";
    const char* leftHand = "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand";
    const char* foot = "Hips/RightUpperLeg/RightLowerLeg/RightFoot";
    // The grips hang below the steering, so the hands must keep within 0.01 of points that turn
    // and travel with the bike. The same check is repeated at speed.
    EXPECT_LT(Vector3::Distance(Bone(hand), PoseTarget("SteeringParent/Steering/RightGrip")), 0.01f);
    EXPECT_LT(Vector3::Distance(Bone(leftHand), PoseTarget("SteeringParent/Steering/LeftGrip")), 0.01f);
    Seconds(4.0f);
    // The foot and hip targets checked below are those of a fast ride. A bike that had not passed
    // 10 by now would fail them for the wrong reason, so the test stops here in that case.
    ASSERT_GT(forwardSpeed(), 10.0f);
    EXPECT_LT(Vector3::Distance(Bone(hand), PoseTarget("SteeringParent/Steering/RightGrip")), 0.01f);
    EXPECT_LT(Vector3::Distance(Bone(foot), PoseTarget("PoseTargets/RightFootInMotion")), 0.01f);
    // The hips have to arrive as well: they ease toward the target, and by now the blend must have
    // brought them within 0.01 of it.
    EXPECT_LT(Vector3::Distance(Bone("Hips"), PoseTarget("PoseTargets/HipHighSpeed")), 0.01f);
}

// Every mapped bone's world pose over a ride through the rider's states (idle, riding, leaning both
// ways, braking, rolling back), against the poses the rig gave when they were recorded. Set
// PELMORA_RECORD_RIDER_POSES=1 to write the record anew from the current build.
TEST_F(SeatedRiderTest, BonePosesOverARideMatchTheRecord) {
    LoadScene("flat");
    Controls(
        "0 key_down W\n150 key_down D\n230 key_up D\n260 key_down A\n340 key_up A\n"
        "380 key_up W\n380 key_down S\n560 key_up S\n");
    const platform::Animator* animator = engine.scene().FindFirstObjectOfType<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    std::ostringstream poses;
    char line[256];
    float slowest = 0.0f, fastest = 0.0f;
    for (int frame = 0; frame < 720; ++frame) {
        Frame();
        slowest = std::fmin(slowest, forwardSpeed());
        fastest = std::fmax(fastest, forwardSpeed());
        if (frame % 12 != 0) continue;
        for (std::size_t b = 0; b < platform::kHumanBoneCount; ++b) {
            const Transform* bone = animator->GetBoneTransform(platform::HumanBodyBones(int(b)));
            if (!bone) continue;
            const Vector3 p = bone->position();
            const Quaternion q = bone->rotation();
            std::snprintf(line, sizeof line, "%d %zu %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", frame, b, p.x, p.y, p.z,
                          q.x, q.y, q.z, q.w);
            poses << line;
        }
    }
    // The ride reached the high-speed pose and rolled back.
    EXPECT_GT(fastest, 10.0f);
    EXPECT_LT(slowest, -0.5f);
    const std::filesystem::path record = SourceDir() / "tests/bike/data/rider_ride_poses.txt";
    if (std::getenv("PELMORA_RECORD_RIDER_POSES")) {
        std::ofstream(record) << poses.str();
        GTEST_SKIP() << "recorded " << record;
    }
    std::ifstream file(record);
    ASSERT_TRUE(file) << record;
    std::istringstream now(poses.str());
    float worstPosition = 0.0f, worstRotation = 0.0f;
    int rows = 0;
    for (std::string expected, actual; std::getline(file, expected);) {
        ASSERT_TRUE(std::getline(now, actual)) << "the ride ended early";
        std::istringstream e(expected), a(actual);
        int ef = 0, af = 0, eb = 0, ab = 0;
        float ev[7], av[7];
        e >> ef >> eb;
        a >> af >> ab;
        for (int i = 0; i < 7; ++i) e >> ev[i], a >> av[i];
        ASSERT_EQ(ef, af);
        ASSERT_EQ(eb, ab);
        for (int i = 0; i < 3; ++i) worstPosition = std::fmax(worstPosition, std::fabs(ev[i] - av[i]));
        // q and -q are one rotation.
        const float dot = ev[3] * av[3] + ev[4] * av[4] + ev[5] * av[5] + ev[6] * av[6];
        for (int i = 3; i < 7; ++i)
            worstRotation = std::fmax(worstRotation, std::fabs(ev[i] - (dot < 0.0f ? -av[i] : av[i])));
        ++rows;
    }
    EXPECT_GT(rows, 1000);
    // Float precision: the same arithmetic in the same order gives the same bits.
    EXPECT_LE(worstPosition, 1e-6f) << "metres";
    EXPECT_LE(worstRotation, 1e-6f) << "quaternion components";
    std::printf("rider poses: %d bone samples, worst difference %g m, %g in rotation\n", rows, worstPosition,
                worstRotation);
}

}  // namespace
}  // namespace kestrel_test
