// The kit's crash declarations and the rider's ragdoll: the deceleration window, tagged triggers, rider
// parts touching the bike or anything else, the switch to a ragdoll and back with a reset winning its
// frame, and the recovery key that stands the bike back up.

#include <string>
#include <vector>

#include "kit/inputs/KeyBoardShortCuts.h"
#include "platform/physics/BoxCollider.h"
#include "tests/kit/TollanRiderRig.h"
#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

// Each test stands a bike built in code in the air with Floating(), adds a crash controller or a
// whole rider to it, steps a few frames and reads the bike's isCrashed flag. The detectors are
// provoked by a sudden change of velocity or by a box put in the way; the ragdoll and key tests
// raise the flag by hand and watch what follows from it. Floating() comes first in each test,
// because AddRider, Block and the added components all work on the rig.
class CrashTest : public TollanScenario {
protected:
    // A box beside the bike, by its centre relative to the bike's root.
    GameObject& Block(Vector3 offset, const char* tag, bool trigger, Vector3 size = {0.2f, 0.2f, 0.2f}) {
        // The offset is turned into world space once, so the box stays where it was put if the
        // bike moves afterwards. A trigger box suits the tag check, a solid one the rider's parts,
        // which are triggers themselves while seated.
        GameObject& block = engine.scene().CreateGameObject("Block");
        block.setTag(tag);
        block.transform().setPosition(rig.root->transform().TransformPoint(offset));
        auto& box = block.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return block;
    }
    bool kinematic(const Rigidbody& b) const { return b.isKinematic; }
    // The collider is used unchecked, so this is only for bodies that carry one on the same
    // object.
    bool trigger(const Rigidbody& b) const { return b.GetComponent<Collider>()->isTrigger; }

    // Empty until a test calls AddRider. RecoverKeyTest without a ragdoll fills in the crash
    // member alone, so the others must not be used there.
    RiderRig rider;
};

// One drop in speed from 10 m/s and the length of the frames in which the controller has to notice
// it.
struct DecelerationCase {
    const char* name;
    float frameTime;
    float after;  // m/s, from 10
    bool crashes;
};

class DecelerationTest : public CrashTest, public ::testing::WithParamInterface<DecelerationCase> {};

TEST_P(DecelerationTest, LosingMoreThanFiveMetresPerSecondWithinAWindowCrashes) {
    const DecelerationCase& c = GetParam();
    frameTime = c.frameTime;
    Floating();
    auto& crash = rig.root->AddComponent<Tollan::CrashController>();
    rig.body->setVelocity({0, 0, 10});
    // Six frames span at least two windows at either frame length, so the controller has taken 10
    // m/s as its earlier speed before the drop. They also show that the jump from rest to 10 is no
    // crash.
    Frames(6);
    ASSERT_FALSE(bike().isCrashed);
    rig.body->setVelocity({0, 0, c.after});
    // One window: three frames at 60 per second, one frame of 0.06 s.
    Frames(int(std::ceil(Tollan::CrashController::kWindow / c.frameTime)));
    EXPECT_EQ(bike().isCrashed, c.crashes);
    // The late speed having reached the new value proves that a window closed after the change;
    // without it, a row expecting no crash could pass merely because nothing was measured yet.
    EXPECT_FLOAT_EQ(crash.lateRbSpeed, c.after);
    EXPECT_FALSE(crash.isCrashed) << "the detector's own flag is left alone";
}

// The limit is strict: 10 to 4 loses 6 and crashes, 10 to 5 loses exactly 5 and does not. Going
// from 10 to 20 changes the speed by more than 5 as well, but a gain must not count.
INSTANTIATE_TEST_SUITE_P(Table, DecelerationTest,
                         ::testing::Values(DecelerationCase{"SixLost", 1.0f / 60, 4, true},
                                           DecelerationCase{"ExactlyFiveLost", 1.0f / 60, 5, false},
                                           DecelerationCase{"Accelerating", 1.0f / 60, 20, false},
                                           DecelerationCase{"SixLostInOneLongFrame", 0.06f, 4, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The list is what the controller looks for; the single tag is what the box wears.
struct TagCase {
    const char* name;
    std::vector<std::string> crashTag;
    const char* tag;
    bool crashes;
};

class CrashTagTest : public CrashTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(CrashTagTest, EnteringATriggerWithACrashTagCrashes) {
    Floating();
    // The list is filled before the box exists and before any frame runs, so the first contact is
    // already judged by it.
    rig.root->AddComponent<Tollan::CrashController>().crashTag = GetParam().crashTag;
    // A one-metre cube centred 0.8 ahead and 1.0 up reaches from 0.3 to 1.3 ahead, so it meets the
    // floating bike without the bike having to move.
    Block({0, 1.0f, 0.8f}, GetParam().tag, true, {1, 1, 1});
    Frames(3);
    EXPECT_EQ(bike().isCrashed, GetParam().crashes);
}

// SecondTag fails if only the first entry is compared, and NoTags shows that an empty list matches
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, CrashTagTest,
                         ::testing::Values(TagCase{"Tagged", {"Obstacle"}, "Obstacle", true},
                                           TagCase{"SecondTag", {"Wall", "Obstacle"}, "Obstacle", true},
                                           TagCase{"OtherTag", {"Obstacle"}, "Cone", false},
                                           TagCase{"NoTags", {}, "Obstacle", false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct TouchCase {
    const char* name;
    const char* tag;
    bool withRagdoll;
    bool crashes;
};

class RiderTouchTest : public CrashTest, public ::testing::WithParamInterface<TouchCase> {};

// A box by the rider's arm, above the bike's own collider.
TEST_P(RiderTouchTest, ARiderPartTouchingAnythingButTheBikeCrashes) {
    const TouchCase& c = GetParam();
    Floating();
    rider = AddRider(engine.scene(), rig, c.withRagdoll);
    // Frames without the box first: the rider's own parts lying against the bike must not count as
    // a crash.
    Frames(2);
    ASSERT_FALSE(bike().isCrashed);
    Block({0.2f, 1.75f, -0.1f}, c.tag, false);
    bool turnedSolid = false;
    // The arm is looked at after each frame and the result is kept, so a part that is solid for
    // just one frame still counts. Returning true keeps the frames running.
    Frames(3, [&] {
        turnedSolid = turnedSolid || !trigger(*rider.arm);
        return true;
    });
    EXPECT_EQ(bike().isCrashed, c.crashes);
    // Without a ragdoll switch the part turns solid when it touches something, whatever the tag.
    EXPECT_EQ(turnedSolid, !c.withRagdoll || c.crashes);
}

// The tag decides the crash and the ragdoll switch decides the solidity: a "Player" box leaves the
// arm a trigger with the switch, but turns it solid without one, although neither row crashes.
INSTANTIATE_TEST_SUITE_P(Table, RiderTouchTest,
                         ::testing::Values(TouchCase{"TheBikesOwn", "Player", true, false},
                                           TouchCase{"AnythingElse", "Untagged", true, true},
                                           TouchCase{"WithoutRagdollTheBikesOwn", "Player", false, false},
                                           TouchCase{"WithoutRagdollAnythingElse", "Untagged", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CrashTest, ACrashThrowsTheRiderOffWithTheBikesMotionAndAResetSeatsItAgain) {
    Floating();
    rider = AddRider(engine.scene(), rig);
    Frames(3);
    for (Rigidbody* b : {rider.hips, rider.spine, rider.arm}) {
        EXPECT_TRUE(kinematic(*b));
        EXPECT_TRUE(trigger(*b));
    }
    EXPECT_LT(Vector3::Distance(rider.hand->transform().position(), rider.grip->position()), 0.02f) << "on the grip";
    // Read while the rider is still seated, as the pose that the reset has to bring back exactly.
    const Vector3 hipsRest = rider.hips->transform().localPosition();

    // The velocity has to be in place before the flag, since the switch hands it to the hips in
    // the very next frame.
    rig.body->setVelocity({0, 0, 7});
    bike().isCrashed = true;
    Frame();
    EXPECT_TRUE(rider.ragdoll->isRagdoll());
    EXPECT_EQ(rider.hips->transform().parent(), nullptr) << "off the bike";
    EXPECT_TRUE(rider.hand->hasCrashed);
    for (Rigidbody* b : {rider.hips, rider.spine, rider.arm}) {
        EXPECT_FALSE(kinematic(*b));
        EXPECT_FALSE(trigger(*b));
    }
    // Only z is compared, because gravity may already have changed the vertical speed in this
    // frame.
    EXPECT_NEAR(rider.hips->velocity().z, 7, 1e-3f) << "the top body takes the bike's motion";
    EXPECT_LT(rider.spine->velocity().magnitude(), 1.0f) << "the others start from rest";
    // Only once: gravity then has its way with the top body, and the bike floats on.
    Frames(20);
    // If the bike's velocity were copied in every frame, the hips would still move at 7 m/s and
    // this distance would stay near zero.
    EXPECT_GT(Vector3::Distance(rider.hips->velocity(), {0, 0, 7}), 0.5f);
    EXPECT_GT(Vector3::Distance(rider.hips->transform().position(), rig.root->transform().position()), 1.0f);

    // The flag is a request that one frame uses up: it seats the rider, clears the bike's crash
    // and is cleared itself.
    rider.ragdoll->resetRider = true;
    Frame();
    EXPECT_FALSE(bike().isCrashed);
    EXPECT_FALSE(rider.ragdoll->resetRider);
    EXPECT_FALSE(rider.ragdoll->isRagdoll());
    EXPECT_FALSE(rider.hand->hasCrashed);
    EXPECT_EQ(rider.hips->transform().parent(), &rider.rider->transform());
    EXPECT_EQ(rider.hips->transform().localPosition(), hipsRest);
    for (Rigidbody* b : {rider.hips, rider.spine, rider.arm}) {
        EXPECT_TRUE(kinematic(*b));
        EXPECT_TRUE(trigger(*b));
    }
    Frames(3);
    EXPECT_LT(Vector3::Distance(rider.hand->transform().position(), rider.grip->position()), 0.02f)
        << "the chain holds the grip again";
}

TEST_F(CrashTest, AResetWinsTheFrameInWhichTheBikeCrashes) {
    Floating();
    rider = AddRider(engine.scene(), rig);
    Frames(2);
    // Both flags are up before the frame starts, so the result depends on the order in which the
    // switch handles them, not on the order of these two lines.
    bike().isCrashed = true;
    rider.ragdoll->resetRider = true;
    Frame();
    EXPECT_FALSE(bike().isCrashed);
    EXPECT_FALSE(rider.ragdoll->isRagdoll());
    EXPECT_TRUE(kinematic(*rider.hips));
    EXPECT_EQ(rider.hips->transform().parent(), &rider.rider->transform());
}

struct RecoverCase {
    const char* name;
    bool crashed;
    bool withRagdoll;
    bool withCrashController;
};

class RecoverKeyTest : public CrashTest, public ::testing::WithParamInterface<RecoverCase> {};

// The bike tumbled and moving; F in the fifth frame.
TEST_P(RecoverKeyTest, FStandsACrashedBikeBackUpAboveTheRiderAtRest) {
    const RecoverCase& c = GetParam();
    Floating();
    // A bike without a ragdoll switch has no rider here.
    if (c.withRagdoll)
        rider = AddRider(engine.scene(), rig, true, c.withCrashController);
    else
        rider.crash = &rig.root->AddComponent<Tollan::CrashController>();
    auto& keys = engine.scene().CreateGameObject("Keys").AddComponent<Tollan::KeyBoardShortCuts>();
    keys.currentBike = &rig.root->transform();
    // Frames 0 to 2 run in the call below, frame 3 carries the tumble, and frame 4, the last
    // Frame(), brings the key.
    Controls("4 key_down F\n5 key_up F\n");
    Frames(3);
    EXPECT_TRUE(Input::cursorLocked()) << "locked once a bike is set";
    // A roll of 120 degrees puts the bike past its side, far beyond the 30 degrees that the row
    // without a crash checks for.
    rig.root->transform().setRotation(Quaternion::Euler(50, 70, 120));
    rig.body->setVelocity({3, -2, 5});
    rig.body->setAngularVelocity({1, 2, 3});
    bike().isCrashed = c.crashed;
    // One frame with the flag up lets the ragdoll throw the rider off before F arrives.
    Frame();
    // Still in the frame of the key, so that the reference point stays where it is read here.
    rig.body->setVelocity(Vector3::zero());
    rig.body->setAngularVelocity(Vector3::zero());
    // With a ragdoll the bike is stood up over the rider object, otherwise over its own position.
    const Vector3 reference = c.withRagdoll ? rider.rider->transform().position() : rig.root->transform().position();
    const Quaternion before = rig.root->transform().rotation();
    Frame();
    if (!c.crashed) {
        EXPECT_GT(Vector3::Angle(rig.root->transform().up(), Vector3::up()), 30.0f)
            << "F does nothing to a bike that has not crashed";
        return;
    }
    const Transform& t = rig.root->transform();
    EXPECT_FALSE(bike().isCrashed);
    EXPECT_NEAR(Vector3::Angle(t.up(), Vector3::up()), 0, 0.01f) << "upright";
    EXPECT_NEAR(t.eulerAngles().y, before.eulerAngles().y, 0.01f) << "on its old heading";
    EXPECT_LT(Vector3::Distance(t.position(), reference + Vector3{0, 1, 0}), 1e-3f);
    EXPECT_EQ(rig.body->velocity(), Vector3::zero()) << "at rest";
    // Both remembered speeds must go to zero with the body: an old speed left in lateRbSpeed could
    // make the recovery itself look like a loss of more than five metres per second.
    if (c.withCrashController) {
        EXPECT_EQ(rider.crash->rbSpeed, 0.0f);
        EXPECT_EQ(rider.crash->lateRbSpeed, 0.0f);
    }
    if (c.withRagdoll) {
        EXPECT_TRUE(rider.ragdoll->resetRider) << "the rider is seated in its next frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RecoverKeyTest,
                         ::testing::Values(RecoverCase{"Crashed", true, true, true},
                                           RecoverCase{"NotCrashed", false, true, true},
                                           RecoverCase{"WithoutRagdoll", true, false, true},
                                           RecoverCase{"WithoutCrashController", true, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CrashTest, TheKeysWithoutABikeDoNothing) {
    Floating();
    auto& keys = engine.scene().CreateGameObject("Keys").AddComponent<Tollan::KeyBoardShortCuts>();
    // No currentBike is assigned here, so both keys go down in a frame where the component has
    // nothing to act on.
    Controls("1 key_down F\n1 key_down R\n");
    Frames(3);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_EQ(keys.restartScene(), engine.scene().name()) << "a scene built in code restarts under its own name";
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 0);
}

}  // namespace
