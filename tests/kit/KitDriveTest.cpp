// The kit controller's drive: speeds set in miles per hour, gears and their torques, top speed, brakes
// and the reverse drive, engine braking, and no drive above the top speed with or without nitrous.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

// The tests put a bike on a road or in the air, press keys through a script and read its speed,
// gear, wheel torques and drag as the frames pass. Speed settings go in as miles per hour and are
// turned into metres per second in the first frame, so whatever a test changes about them has to
// be set before that. Hold() gives the bike a forward speed at once, which spares the run-up and
// separates the rule under test from the acceleration. Tests that follow a course over time
// collect their findings in a callback run with each frame and judge them at the end.
class KitDriveTest : public TollanScenario {
protected:
    // Used unchecked, so it is not for a rig built without an engine sound.
    AudioSource& engineSound() { return *rig.root->GetComponent<AudioSource>(); }
};

struct ConversionCase {
    const char* name;
    bool useKmph;
    float msToMph;
    float maxSpeed, maxReverseSpeed, speedForMaxLean, speedForMinSteer;  // m/s after start
    // What msToMph holds after the start, when it serves the speed display.
    float displayFactor;
};

class ConversionTest : public KitDriveTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, SpeedSettingsAreMilesPerHourTurnedIntoMetresPerSecond) {
    const ConversionCase& c = GetParam();
    Floating();
    // Both fields must be set before the first frame, which does the conversion and may then
    // replace the factor.
    bike().useKmph = c.useKmph;
    bike().msToMph = c.msToMph;
    Frame();
    EXPECT_NEAR(bike().maxSpeed, c.maxSpeed, 0.01f);
    EXPECT_NEAR(bike().maxReverseSpeed, c.maxReverseSpeed, 0.01f);
    EXPECT_NEAR(bike().speedForMaxLean, c.speedForMaxLean, 0.01f);
    EXPECT_NEAR(bike().speedForMinSteer, c.speedForMinSteer, 0.01f);
    EXPECT_FLOAT_EQ(bike().msToMph, c.displayFactor);
    // Converted once: later frames leave the settings alone.
    Frames(5);
    // A second division by 2.237 would bring 31.29 down to about 13.99.
    EXPECT_NEAR(bike().maxSpeed, c.maxSpeed, 0.01f);
}

// The settings are 70, 3, 50 and 50 mph; 70 / 2.237 gives 31.29 m/s. With km/h the factor becomes
// 3.6 only after the division, otherwise the top speed would be 70 / 3.6 = 19.44. A factor of zero
// has to give zero speeds, not infinite ones.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionTest,
    ::testing::Values(ConversionCase{"Mph", false, 2.237f, 31.29f, 1.34f, 22.35f, 22.35f, 2.237f},
                      // The display switches to km/h; the settings are still read as miles per hour.
                      ConversionCase{"Kmph", true, 2.237f, 31.29f, 1.34f, 22.35f, 22.35f, 3.6f},
                      ConversionCase{"NoFactorGivesZeroSpeeds", false, 0.0f, 0, 0, 0, 0, 0.0f}),
    [](const auto& test) { return std::string(test.param.name); });

// Gears count from 0, and the bike starts in gear 1, the second. At 0.95 of the top speed with six
// gears it therefore shows 2 after one frame and ends in 5.
struct GearCase {
    const char* name;
    int numGears;
    bool isAutomatic;
    float speedRatio;  // of maxSpeed, held in the air
    int gearAfterOneFrame;
    int finalGear;
    // The drop from 500 to 350 is shared among the steps between gears. Four gears have three
    // steps of 50, so gear 2 gives 500 - 2 x 50 = 400. The automatic stays in gear 0 and blends by
    // speed instead: halfway is 425.
    float torque;
};

class GearTest : public KitDriveTest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearTest, TheGearMovesOneBandPerFrameAndSetsTheTorque) {
    const GearCase& c = GetParam();
    Floating();
    bike().numGears = c.numGears;
    bike().isAutomatic = c.isAutomatic;
    // No frame has run yet, so maxSpeed is still in miles per hour and has to be divided here:
    // 0.95 x 70 / 2.237 is about 29.7 m/s.
    const float speed = c.speedRatio * bike().maxSpeed / bike().msToMph;  // m/s, as from the first frame on
    int last = bike().currentGear;
    int afterOne = -1;
    for (int i = 0; i < 30; ++i) {
        // Renewed before each frame, so the speed stays inside its band while the gear catches up;
        // thirty frames are far more than the four shifts needed at most.
        Hold(speed);
        Frame();
        EXPECT_LE(std::abs(bike().currentGear - last), 1) << "frame " << i;
        last = bike().currentGear;
        if (i == 0) afterOne = last;
    }
    EXPECT_EQ(afterOne, c.gearAfterOneFrame);
    EXPECT_EQ(bike().currentGear, c.finalGear);
    EXPECT_NEAR(bike().firstGearTorque, c.torque, 0.5f);
    // With a single gear there is no step to share the torque drop among, and dividing by the
    // number of gears less one would not give a finite value.
    EXPECT_TRUE(std::isfinite(bike().torqueStep()));
}

// The defaults: 500 in first gear, 350 in the last, 30 less per gear with six gears.
INSTANTIATE_TEST_SUITE_P(Table, GearTest,
                         ::testing::Values(GearCase{"SixGearsClimbOneAFrame", 6, false, 0.95f, 2, 5, 350},
                                           GearCase{"FourGearsBandsAreQuarters", 4, false, 0.6f, 2, 2, 400},
                                           GearCase{"SecondGearHoldsInsideItsBand", 6, false, 0.25f, 1, 1, 470},
                                           GearCase{"StandingDropsToFirst", 6, false, 0.0f, 0, 0, 500},
                                           GearCase{"OneGear", 1, false, 0.9f, 0, 0, 500},
                                           GearCase{"NoGearsCountAsOne", 0, false, 0.5f, 0, 0, 500},
                                           GearCase{"AutomaticBlendsTorqueWithSpeed", 6, true, 0.5f, 0, 0, 425}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KitDriveTest, FullThrottleClimbsTheGearsAndTopsOutAtMaxSpeed) {
    OnRoad();
    Controls("0 key_down W\n");
    float top = 0;
    int last = bike().currentGear;
    bool oneAtATime = true;
    Frames(FramesIn(10), [&] {
        top = std::max(top, bike().currentSpeed);
        // Under full throttle a gear may only stay or rise by one from frame to frame; a single
        // shift down fails the test too.
        oneAtATime = oneAtATime && bike().currentGear - last >= 0 && bike().currentGear - last <= 1;
        last = bike().currentGear;
        return true;
    });
    EXPECT_TRUE(oneAtATime);
    EXPECT_EQ(bike().currentGear, 5);
    EXPECT_LE(top, bike().maxSpeed + 0.2f);
    EXPECT_NEAR(bike().currentSpeed, bike().maxSpeed, 0.3f);
    EXPECT_TRUE(bike().isGrounded);
    EXPECT_NEAR(engineSound().pitch(), bike().highPitch, 0.05f) << "the engine sings at the top of the last gear";
}

// The gear change depends on the engine's audio source: without one the start gear 1 remains, with
// its torque of 500 - 30 = 470, and the bike still has to drive on that.
TEST_F(KitDriveTest, WithoutAnEngineSoundTheGearStaysInSecond) {
    OnRoad({.engineSound = false});
    Controls("0 key_down W\n");
    bool stayed = true;
    Frames(FramesIn(5), [&] {
        stayed = stayed && bike().currentGear == 1;
        return true;
    });
    EXPECT_TRUE(stayed);
    EXPECT_NEAR(bike().firstGearTorque, 470, 0.5f);
    EXPECT_GT(bike().currentSpeed, 15.0f);
}

TEST_F(KitDriveTest, BackBrakesTheRearWheelToRestThenDrivesBackwardSlowly) {
    OnRoad();
    Hold(12);
    Controls("0 key_down S\n");
    // A frame of -1 means not seen yet, so each of the two events keeps the first frame in which
    // it occurs.
    int restFrame = -1, reverseFrame = -1, framesRun = 0;
    bool brakedWhileRolling = false, drovePastReverseSpeed = false;
    float fastestBack = 0;
    Frames(FramesIn(8), [&] {
        const float v = forwardSpeed();
        if (v > 2 && rig.rear->brakeTorque == bike().backBrakeTorque) brakedWhileRolling = true;
        // The speed counts as positive in both directions, so this catches reverse torque beyond
        // the limit backward and also while the bike still rolls forward fast.
        if (rig.rear->motorTorque < 0 && bike().currentSpeed >= bike().maxReverseSpeed) drovePastReverseSpeed = true;
        if (restFrame < 0 && v < 0.1f) restFrame = framesRun;
        // The threshold lies clearly below zero, so a small rocking at the stop is not taken for
        // backing up.
        if (reverseFrame < 0 && v < -0.3f) reverseFrame = framesRun;
        fastestBack = std::min(fastestBack, v);
        ++framesRun;
        return true;
    });
    EXPECT_TRUE(brakedWhileRolling);
    EXPECT_FALSE(drovePastReverseSpeed) << "reverse drive only below maxReverseSpeed";
    ASSERT_GE(restFrame, 0) << "the brake stops the bike";
    EXPECT_LT(restFrame, FramesIn(5));
    ASSERT_GT(reverseFrame, restFrame) << "backward only after the stop";
    EXPECT_TRUE(bike().isReversing());
    EXPECT_FLOAT_EQ(engineSound().pitch(), 1.0f) << "the engine idles while backing up";
    // The reverse torque fades in front of maxReverseSpeed and the wheel's spin is braked past it, so
    // the wheel does not carry the bike far beyond it.
    EXPECT_GT(fastestBack, -1.1f * bike().maxReverseSpeed);
    // With the limit at 1.34 m/s, the two bounds keep the fastest backward speed between about
    // 0.94 and 1.47 m/s.
    EXPECT_LT(fastestBack, -0.7f * bike().maxReverseSpeed) << "it still backs up at about the limit";
}

struct BrakeCase {
    const char* name;
    bool combineBrakeInputs;
    const char* key;
    float front, rear;
};

class BrakeTest : public KitDriveTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeTest, TheBrakeAndBackButtonsBrakeTheirWheels) {
    const BrakeCase& c = GetParam();
    OnRoad();
    rig.input->combineBrakeInputs = c.combineBrakeInputs;
    // The bike has to be rolling forward, because the back button brakes a rolling bike but drives
    // a standing one backward.
    Hold(8);
    Controls(std::string("0 key_down ") + c.key + "\n");
    Frames(5);
    EXPECT_FLOAT_EQ(rig.front->brakeTorque, c.front);
    EXPECT_FLOAT_EQ(rig.rear->brakeTorque, c.rear);
    // This matters for the S rows: braking must not be mixed with reverse torque.
    EXPECT_FLOAT_EQ(rig.rear->motorTorque, 0);
}

// Combining moves both brakes onto the back button, each wheel with its 350, and leaves the brake
// button without effect.
INSTANTIATE_TEST_SUITE_P(Table, BrakeTest,
                         ::testing::Values(BrakeCase{"BrakeButtonFrontWheel", false, "Space", 350, 0},
                                           BrakeCase{"BackButtonRearWheel", false, "S", 0, 350},
                                           BrakeCase{"CombinedBrakeButtonBrakesNothing", true, "Space", 0, 0},
                                           BrakeCase{"CombinedBackButtonBothWheels", true, "S", 350, 350}),
                         [](const auto& test) { return std::string(test.param.name); });

struct DragCase {
    const char* name;
    bool useEngineBraking;
    const char* controls;
    bool airborne;
    float drag;
};

class EngineBrakingTest : public KitDriveTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(EngineBrakingTest, DragRisesOnlyWhileCoastingOnTheGround) {
    const DragCase& c = GetParam();
    // A base drag other than zero lets the rows tell the body's own value being kept from the drag
    // being cleared.
    const KitRigOptions options{.drag = 0.05f};
    if (c.airborne)
        Floating(options);
    else
        OnRoad(options);
    bike().useEngineBraking = c.useEngineBraking;
    Controls(c.controls);
    Frames(40);
    EXPECT_FLOAT_EQ(rig.body->drag, c.drag);
}

TEST_F(KitDriveTest, CoastingOnTheGroundLosesAQuarterOfItsSpeedPerSecond) {
    OnRoad();
    Hold(20);
    // The first second of measuring runs without engine braking, to learn what rolling alone
    // costs.
    bike().useEngineBraking = false;
    Seconds(1);  // the wheels spin up to the road speed
    float before = forwardSpeed();
    Seconds(1);
    const float free = forwardSpeed() / before;
    EXPECT_GT(free, 0.95f) << "rolling alone loses little";
    bike().useEngineBraking = true;
    // Measured afresh after the free second. Dividing the new ratio by the free one takes the
    // rolling loss out and leaves the engine's share.
    before = forwardSpeed();
    Seconds(1);
    // 0.25 of the velocity per second, step by step: (1 - 0.25 x 0.02)^50 is 0.778.
    EXPECT_NEAR(forwardSpeed() / before / free, 0.778f, 0.02f);
}

// Only the first row meets all the conditions: switched on, on the ground, with neither throttle
// nor back pressed. Each other row breaks one of them and must show the base drag.
INSTANTIATE_TEST_SUITE_P(Table, EngineBrakingTest,
                         ::testing::Values(DragCase{"Coasting", true, "", false, 0.25f},
                                           DragCase{"Throttle", true, "0 key_down W\n", false, 0.05f},
                                           DragCase{"Back", true, "0 key_down S\n", false, 0.05f},
                                           DragCase{"CoastingInTheAir", true, "", true, 0.05f},
                                           DragCase{"SwitchedOff", false, "", false, 0.05f}),
                         [](const auto& test) { return std::string(test.param.name); });

// Torque and Push both hold the nitrous key; they differ in forwardForce, which chooses between
// more drive at the wheel and a force on the body.
enum class Boost { None, Torque, Push };

struct OverSpeedCase {
    const char* name;
    Boost boost;
    float extraGain;  // m/s over one second, beside a bike without nitrous
};

class OverSpeedTest : public KitDriveTest, public ::testing::WithParamInterface<OverSpeedCase> {};

TEST_P(OverSpeedTest, AboveMaxSpeedTheThrottleDrivesNothing) {
    const OverSpeedCase& c = GetParam();
    OnRoad();
    rig.nitrous->forwardForce = c.boost == Boost::Push;
    // A bike without nitrous beside it shows what rolling alone does.
    KitRig plain = BuildKitBike(engine.scene(), {5, 0.05f, -400});
    // The same keys are meant for both bikes, so the second one must have no nitrous to answer
    // them with.
    plain.nitrous->hasNitrous = false;
    auto hold = [&](float speed) {
        for (KitRig* r : {&rig, &plain}) {
            // The vertical speed is kept so that holding the bike does not disturb its ride on the
            // suspension; sideways motion is cleared.
            const Vector3 v = r->body->velocity();
            r->body->setVelocity({0, v.y, speed});
        }
    };
    // Held above the top speed until the wheels turn with the road.
    Frames(FramesIn(1), [&] {
        hold(bike().maxSpeed + 2);
        return true;
    });
    Controls(c.boost == Boost::None ? "0 key_down W\n" : "0 key_down W\n0 key_down LeftAlt\n");
    const float before = forwardSpeed();
    // Starts with the held speed, so the first measured frame is already checked against a speed
    // above the limit.
    float last = bike().currentSpeed;
    bool drove = false;
    Frames(FramesIn(1), [&] {
        // The step's torque follows the speed the frame before measured.
        if (last > bike().maxSpeed && bike().firstGearTorque != 0) drove = true;
        // Stricter than for the first bike: no torque in any frame. This works because the bike
        // starts 2 m/s above the top speed and rolling costs less than that in a second.
        if (plain.bike->firstGearTorque != 0) drove = true;
        last = bike().currentSpeed;
        return true;
    });
    EXPECT_FALSE(drove);
    EXPECT_EQ(rig.nitrous->isBoosting, c.boost != Boost::None);
    // Both bikes were held at the same speed, so the first one's start value serves for the second
    // as well.
    const float rolled = plain.body->velocity().z - before;
    // The comparison bike must have slowed down, which shows that nothing was driving it.
    EXPECT_LT(rolled, 0.0f);
    // The gain is what the first bike has beyond the plain one's change. The push alone would give
    // 200 / 200 = 1 m/s in a second, and turning the wheels takes the difference to 0.93.
    EXPECT_NEAR(forwardSpeed() - before - rolled, c.extraGain, 0.1f);
}

// A push of 200 N on 200 kg and two spinning wheels adds 0.93 m/s in a second.
INSTANTIATE_TEST_SUITE_P(Table, OverSpeedTest,
                         ::testing::Values(OverSpeedCase{"Throttle", Boost::None, 0.0f},
                                           OverSpeedCase{"NitrousTorque", Boost::Torque, 0.0f},
                                           OverSpeedCase{"NitrousPush", Boost::Push, 0.93f}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
