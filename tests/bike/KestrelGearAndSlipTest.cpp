// Gears and the throttle cut, engine pitch, wheel slip, skidmarks, the skid sound and tire smoke.

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;

namespace {

// Rides the bike under scripted controls or a set velocity and checks how gears, engine sound,
// wheel slip, skidmarks and tire smoke answer. The gear tests count shift events, sound plays and
// throttle cuts side by side, so an announced change has to show up once in each. The slip tests
// read slip and mark indices by reflected name and compare them with the skid sound and the smoke.
// Event listeners are added after the bike has settled, which keeps the settling out of the
// counts. The sound accessors go through rig.bike, so a bike must be built before they are called.
class KestrelGearAndSlipTest : public KestrelScenario {
protected:
    AudioSource& engineSound() { return *bike().bikeAudio.engineSound; }
    AudioSource& skidSound() { return *bike().bikeAudio.SkidSound; }
};

struct ShiftCase {
    const char* name;
    // Clip length in seconds given to the shift sound; it decides whether the second change finds
    // the first sound still playing.
    float shiftSoundLength;
    int announcements;
};

class GearShiftTest : public KestrelGearAndSlipTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(GearShiftTest, ChangesWhileAcceleratingAreAnnouncedUnlessTheShiftSoundStillPlays) {
    const ShiftCase c = GetParam();
    OnGround();
    // The gear speeds sit far below the top speed of 10, so the bike passes all three within the
    // three seconds and makes two changes, 1 to 2 and 2 to 3.
    bike().gearSpeeds = {1, 2, 3};
    bike().bikeSettings.maxSpeed = 10;
    bike().bikeAudio.gearShiftSound->clipLength = c.shiftSoundLength;
    int events = 0;
    bike().bikeEvents.OnGearChange.AddListener([&] { ++events; });
    Controls("0 key_down W\n");
    // Each announced change cuts the throttle for 0.3 s of game time.
    int cutFrames = 0, cuts = 0;
    // A cut is counted on its first frame only, by comparing with the frame before; starting from
    // false means a cut already on in the first sample counts too.
    bool wasCut = false;
    Frames(3 * kFramesPerSecond, [&] {
        const bool cut = !bike().canAccelerate;
        if (cut) ++cutFrames;
        if (cut && !wasCut) ++cuts;
        wasCut = cut;
        return true;
    });
    // The gear reaches 3 in both cases: a change that goes unannounced still happens, it just
    // raises no event, sound or cut.
    EXPECT_EQ(bike().currentGear, 3);
    EXPECT_EQ(bike().CurrntGearProperty(), 3);
    EXPECT_EQ(events, c.announcements);
    EXPECT_EQ(cuts, c.announcements);
    EXPECT_EQ(bike().bikeAudio.gearShiftSound->playCount(), c.announcements);
    // One cut is 0.3 * 60 = 18 frames and two are 36. The margin grows by 1.5 frames per cut,
    // since each can start and end between samples.
    EXPECT_NEAR(cutFrames, float(c.announcements) * 0.3f * kFramesPerSecond, 1.5f * float(c.announcements));
}

// The 5 s clip outlasts the 3 s run, so it still plays at the second change and only the first is
// announced. The 0.2 s clip has ended by then.
INSTANTIATE_TEST_SUITE_P(Table, GearShiftTest,
                         ::testing::Values(ShiftCase{"ShortShiftSound", 0.2f, 2}, ShiftCase{"LongShiftSound", 5.0f, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// Riding flat out for four seconds: the gear the top speed settles in, and how often a change is announced.
struct TopSpeedCase {
    const char* name;
    float maxSpeed;
    // The bike starts in gear 1, so the test expects exactly gear - 1 changes on the way here.
    int gear;
    int announcements;
};

class TopSpeedGearTest : public KestrelGearAndSlipTest, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(TopSpeedGearTest, HoldingTopSpeedNeitherAnnouncesNorCutsTheThrottleAgain) {
    const TopSpeedCase c = GetParam();
    // A flat two-triangle road, whose rays hit exactly, so the speed holds still at the top; a heading
    // off the axes, where the velocity's rounding shows.
    GameObject& road = engine.scene().CreateGameObject("Road");
    // Both triangles are wound to face up: for 0, 2, 1 the edges (0, 0, 2000) and (2000, 0, 0)
    // have a cross product along +y. Four seconds at 81 cover about 324, well inside the 1000 the
    // road reaches each way.
    road.AddComponent<MeshCollider>().SetMesh({{-1000, 0, -1000}, {1000, 0, -1000}, {-1000, 0, 1000}, {1000, 0, 1000}},
                                              {0, 2, 1, 1, 2, 3});
    Bike({0, 0, 0}, 333.0f);
    Settle();
    bike().bikeSettings.maxSpeed = c.maxSpeed;
    int events = 0;
    bike().bikeEvents.OnGearChange.AddListener([&] { ++events; });
    Controls("0 key_down W\n");
    // Starting just under the top speed spends nearly the whole run holding it, which is where
    // repeated shifts would show.
    Push(79.0f);
    int cutFrames = 0, gearChanges = 0, previousGear = bike().currentGear;
    Frames(4 * kFramesPerSecond, [&] {
        if (!bike().canAccelerate) ++cutFrames;
        // Counted from the gear itself and not from the event, so a gear flickering between 1 and
        // 2 is caught even while the playing shift sound keeps it unannounced.
        if (bike().currentGear != previousGear) ++gearChanges;
        previousGear = bike().currentGear;
        return true;
    });
    EXPECT_NEAR(forwardSpeed(), c.maxSpeed, 0.01f) << "the bike rides at its top speed";
    EXPECT_EQ(bike().currentGear, c.gear);
    EXPECT_EQ(gearChanges, c.gear - 1);
    EXPECT_EQ(events, c.announcements);
    EXPECT_EQ(bike().bikeAudio.gearShiftSound->playCount(), c.announcements);
    EXPECT_NEAR(cutFrames, float(c.announcements) * 0.3f * kFramesPerSecond, 1.5f);
}

// The defaults put the top speed on a gear speed (80): the throttle's pull back to it lands a rounding
// above, which is no shift. A top speed clearly past the gear speed still shifts, once.
INSTANTIATE_TEST_SUITE_P(Table, TopSpeedGearTest,
                         ::testing::Values(TopSpeedCase{"TopSpeedOnAGearSpeed", 80.0f, 1, 0},
                                           TopSpeedCase{"TopSpeedPastAGearSpeed", 81.0f, 2, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KestrelGearAndSlipTest, TheGearHoldsWhenTheSpeedDropsToZero) {
    OnGround();
    bike().gearSpeeds = {1, 2, 3};
    Push(3.5f);
    // Two frames last about 33 ms, longer than one 20 ms physics step, so the pushed speed of 3.5,
    // above the last gear speed, goes through at least one step.
    Frames(2);
    EXPECT_EQ(bike().currentGear, 3);
    rig.body->setVelocity(Vector3::zero());
    Frames(10);
    EXPECT_EQ(bike().currentGear, 3);
}

TEST_F(KestrelGearAndSlipTest, StandingBurnoutRevsAgainstTheLimiter) {
    OnGround();
    Controls("0 key_down W\n0 key_down S\n");
    const float maxPitch = bike().bikeAudio.maxPitch;
    float previous = engineSound().pitch();
    float highest = previous;
    int climbs = 0, bounces = 0;
    Frames(3 * kFramesPerSecond, [&] {
        const float p = engineSound().pitch();
        const float step = p - previous;
        if (std::fabs(step - kFrame) < 1e-4f) ++climbs;            // toward maxPitch at 1 per second
        // The limiter takes 0.2 off in a frame that also climbs by 1/60, a step of about -0.183.
        // Climbing back takes 0.2 * 60 = 12 frames, so a three-second run has room for several
        // bounces.
        if (std::fabs(step - (kFrame - 0.2f)) < 1e-3f) ++bounces;  // off the limiter
        highest = std::max(highest, p);
        previous = p;
        return true;
    });
    EXPECT_GT(climbs, 30);
    EXPECT_GE(bounces, 2);
    EXPECT_LE(highest, maxPitch - 0.05f + 1e-4f);
    EXPECT_NEAR(engineSound().volume(), 1.0f, 1e-4f);
}

// What the slip steps show in one situation.
struct SlipCase {
    const char* name;
    // Takes the base fixture because SlipTest is declared further down. The table entries cast it
    // to SlipTest, which holds because the test body passes its own *this.
    std::function<void(KestrelGearAndSlipTest&)> setUp;
    const char* controls;
    float front, rear;
    bool smoke;
    bool skidAudible;
};

class SlipTest : public KestrelGearAndSlipTest, public ::testing::WithParamInterface<SlipCase> {
public:
    // Push is protected in the scenario, and the table's lambdas stand outside the class, so they
    // need this public way in.
    void SetSpeed(float v) { Push(v); }
};

TEST_P(SlipTest, SlipSetsMarksSoundAndSmoke) {
    const SlipCase& c = GetParam();
    OnGround();
    c.setUp(*this);
    Controls(c.controls);
    Frames(6);
    EXPECT_NEAR(Value(bike(), "TotalSlip_frontWheel"), c.front, 1e-3f);
    EXPECT_NEAR(Value(bike(), "TotalSlip_rearWheel"), c.rear, 1e-3f);
    // Stops the test here if the bike made no smoke, since the next line dereferences it.
    ASSERT_NE(TireSmoke(), nullptr);
    EXPECT_EQ(TireSmoke()->isPlaying(), c.smoke);
    EXPECT_EQ(skidSound().mute, !c.skidAudible);
    // The skid volume follows the greater of the two slips, so with 0 in front and 0.5 at the rear
    // it is 0.5.
    EXPECT_NEAR(skidSound().volume(), std::max(c.front, c.rear), 1e-3f);
    // A mark index of zero or more means a mark is being drawn; without slip it is -1. The two
    // wheels keep separate indices.
    EXPECT_EQ(Value(bike(), "skidmarkIndexFront") >= 0, c.front > 0);
    EXPECT_EQ(Value(bike(), "skidmarkIndexRear") >= 0, c.rear > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlipTest,
    ::testing::Values(
        // Exactly 0.5 is not above the smoke threshold.
        SlipCase{"StandingBurnout", [](auto&) {}, "0 key_down W\n0 key_down S\n", 0.0f, 0.5f, false, true},
        SlipCase{"BrakingStraight", [](auto& fixture) { static_cast<SlipTest&>(fixture).SetSpeed(8.0f); },
                 "0 key_down S\n", 0.5f, 0.5f, false, true},
        SlipCase{"HandBrakeAfterThrottle", [](auto& fixture) { static_cast<SlipTest&>(fixture).SetSpeed(8.0f); },
                 "0 key_down Space\n", 0.0f, 0.5f, false, true},
        SlipCase{"SlowWithoutBurnout", [](auto& fixture) { static_cast<SlipTest&>(fixture).SetSpeed(0.5f); },
                 "0 key_down S\n", 0.0f, 0.0f, false, false},
        SlipCase{"Rolling", [](auto& fixture) { static_cast<SlipTest&>(fixture).SetSpeed(6.0f); }, "", 0.0f, 0.0f,
                 false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KestrelGearAndSlipTest, SlidingRightDuringABurnoutPassesTheSmokeThreshold) {
    OnGround();
    Controls("0 key_down W\n0 key_down S\n");
    Frames(3);
    // Slide the bike to its right for a few frames: the signed side slip adds to the burnout's 0.5.
    Frames(3, [&] {
        // The velocity is set again on each frame so that tire grip cannot wear the slide down
        // before the slip is read.
        rig.body->setVelocity(rig.rotator->right() * 4.0f);
        return true;
    });
    rig.body->setVelocity(rig.rotator->right() * 4.0f);
    Frame();
    EXPECT_GT(Value(bike(), "TotalSlip_rearWheel"), 0.5f);
    EXPECT_TRUE(TireSmoke()->isPlaying());
}

TEST_F(KestrelGearAndSlipTest, AirborneWheelsHaveNoSlipAndEndTheirMarks) {
    OnGround();
    Push(8.0f);
    Controls("0 key_down S\n");
    Frames(5);
    // A mark must exist before the lift, or the -1 expected afterwards would prove nothing.
    ASSERT_GE(Value(bike(), "skidmarkIndexRear"), 0);
    rig.root->transform().setPosition(rig.root->transform().position() + Vector3(0, 30, 0));
    // Three frames of falling are far too short to bring the wheels back down from 30 m.
    Frames(3);
    EXPECT_FALSE(bike().bikeIsGrounded);
    EXPECT_EQ(Value(bike(), "TotalSlip_frontWheel"), 0.0f);
    EXPECT_EQ(Value(bike(), "TotalSlip_rearWheel"), 0.0f);
    EXPECT_EQ(Value(bike(), "skidmarkIndexFront"), -1);
    EXPECT_EQ(Value(bike(), "skidmarkIndexRear"), -1);
    EXPECT_TRUE(skidSound().mute);
}

TEST_F(KestrelGearAndSlipTest, MissingTemplatesWarnOnceAndTheBikeStillRides) {
    Ground(engine.scene(), "Ground");
    RigOptions options;
    options.withTemplates = false;
    // OnGround() builds a bike with default options, so this test lays the ground and builds its
    // own without templates.
    Bike({0, 0, 0}, 0, options);
    Controls("0 key_down W\n0 key_down S\n");
    Seconds(1.0f);
    // The run covers 60 frames, so a warning repeated on each of them would take the sum far past
    // 2.
    EXPECT_EQ(Log::CountCaptured("No Skidmarks Prefab", LogLevel::Warning) +
                  Log::CountCaptured("No Tire Smoke Prefab has been assigned", LogLevel::Warning),
              2);
    EXPECT_EQ(bike().skidmarkController(), nullptr);
    EXPECT_EQ(TireSmoke(), nullptr);
    EXPECT_TRUE(bike().isDoingBurnout());
}

}  // namespace
