// Throttle, brake, reverse, hand brake and coasting on flat ground.

#include <algorithm>

#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;

namespace {

// Drives the bike on a plain ground object with scripted keys and checks its speed against what
// the settings predict. Tests build the bike with Bike(), change its settings, call AtRest() for a
// still start and a fresh step count, then Push() to a starting speed where needed and script the
// keys. Push() has to come after AtRest(), which zeroes the velocity. Frames and physics steps run
// at different rates, so expected speed changes are computed from the steps StepsSince() reports,
// not from frames.
class KestrelDriveTest : public KestrelScenario {
protected:
    // The base set-up runs first; the ground is then added to its scene before a test creates the
    // bike and lets it settle.
    void SetUp() override {
        KestrelScenario::SetUp();
        Ground(engine.scene(), "Ground");
    }
    // Forward speed of the body itself, after the frame's last physics step.
    float BodySpeed() { return Vector3::Dot(rig.body->velocity(), rig.rotator->forward()); }
    // Physics steps taken since the last call.
    int StepsSince() {
        const double now = Time::fixedTime();
        // Rounded rather than truncated: a difference of 0.0199999 s over a 0.02 s step must count
        // as 1, not 0.
        const int steps = int(std::lround((now - lastFixed_) / Time::fixedDeltaTime()));
        lastFixed_ = now;
        return steps;
    }
    // Settled at rest on the ground, standing exactly still.
    void AtRest() {
        Settle();
        rig.body->setVelocity(Vector3::zero());
        // Drops the steps spent settling, so the next call counts from here.
        StepsSince();
    }

    double lastFixed_ = 0;
};

struct ThrottleCase {
    float maxSpeed;
    float acceleration;
};

class ThrottleTest : public KestrelDriveTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleTest, SpeedGrowsAlongTheCurveAndNeverPassesMaxSpeed) {
    const ThrottleCase c = GetParam();
    Bike();
    bike().bikeSettings.maxSpeed = c.maxSpeed;
    bike().bikeSettings.acceleration = c.acceleration;
    AtRest();
    Controls("0 key_down W\n");
    float v = BodySpeed();
    float top = v;
    // Both the step count and v are renewed each frame, also when no step ran, so a speed change
    // is always compared with the steps that caused it.
    for (int frame = 0; frame < 8 * kFramesPerSecond; ++frame) {
        Frame();
        const int steps = StepsSince();
        const float now = BodySpeed();
        top = std::max(top, now);
        // Away from the cap every step adds acceleration x curve(speed / maxSpeed) x dt.
        if (now < 0.9f * c.maxSpeed && steps > 0) {
            // The curve is read at v, the speed before the step. With acceleration 10, one step
            // adds 0.2 m/s times the curve's value.
            const float expected = float(steps) * Time::fixedDeltaTime() * c.acceleration *
                                   bike().bikeCurves.AccelerationCurve.Evaluate(v / c.maxSpeed);
            EXPECT_NEAR(now - v, expected, 0.08f * expected + 0.01f) << "frame " << frame << " at speed " << v;
        }
        v = now;
    }
    EXPECT_LE(top, c.maxSpeed + 0.02f);
    EXPECT_NEAR(v, c.maxSpeed, 0.02f * c.maxSpeed);
    EXPECT_EQ(bike().currentGear, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ThrottleTest,
                         ::testing::Values(ThrottleCase{8.0f, 10.0f}, ThrottleCase{5.0f, 4.0f},
                                           ThrottleCase{12.0f, 20.0f}));

class CoastTest : public KestrelDriveTest, public ::testing::WithParamInterface<float> {};

TEST_P(CoastTest, SlowsAtRollingResistanceAndComesToRestWithoutOscillating) {
    const float resistance = GetParam();
    Bike();
    bike().bikeSettings.rollingResistance = resistance;
    AtRest();
    Push(6.0f);
    Controls("");
    float v = BodySpeed();
    float lowest = v;
    // Twelve seconds outlast the slowest case: 6 m/s at a resistance of 1 takes about 6 s to lose.
    for (int frame = 0; frame < 12 * kFramesPerSecond; ++frame) {
        Frame();
        const int steps = StepsSince();
        const float now = BodySpeed();
        // Below 1.2 m/s the loss per step is no longer checked, only that the bike ends at rest
        // without rolling back.
        if (v > 1.2f && steps > 0) {
            EXPECT_NEAR(v - now, resistance * float(steps) * Time::fixedDeltaTime(),
                        0.1f * resistance * float(steps) * 0.02f + 0.002f)
                << "frame " << frame;
        }
        lowest = std::min(lowest, now);
        v = now;
    }
    EXPECT_GE(lowest, -0.005f) << "coasting must never roll the bike backward";
    EXPECT_LT(std::fabs(v), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, CoastTest, ::testing::Values(1.0f, 2.5f));

TEST_F(KestrelDriveTest, ReverseAtExactlyZeroSpeedBrakesOnceThenReversesUpToReverseMaxSpeed) {
    Bike();
    AtRest();
    Controls("0 key_down S\n");
    // A 1/60 s frame holds at most one 0.02 s step.
    while (StepsSince() == 0) Frame();
    // The first step counts as braking: a full step of -deceleration.
    EXPECT_NEAR(BodySpeed(), -bike().bikeSettings.deceleration * Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(Flag(bike(), "isApplyingBrake"));
    float lowest = 0;
    Frames(6 * kFramesPerSecond, [&] {
        lowest = std::min(lowest, BodySpeed());
        return true;
    });
    EXPECT_GE(lowest, -bike().bikeSettings.reverseMaxSpeed - 0.02f);
    EXPECT_NEAR(BodySpeed(), -bike().bikeSettings.reverseMaxSpeed, 0.05f);
    EXPECT_FALSE(Flag(bike(), "isApplyingBrake"));
}

TEST_F(KestrelDriveTest, ThrottleWhileRollingBackwardBrakesThenDrives) {
    Bike();
    AtRest();
    Push(-2.0f);
    Controls("0 key_down W\n");
    bool braked = false;
    int frames = 0;
    Frames(kFramesPerSecond, [&] {
        ++frames;
        // Latched, since the flag is clear again by the end of the test.
        braked = braked || Flag(bike(), "isApplyingBrake");
        // Returning false ends the run once the bike no longer rolls backward, so frames holds the
        // time that took.
        return BodySpeed() < 0.0f;
    });
    EXPECT_TRUE(braked);
    // At deceleration 40 the 2 m/s are gone within three steps (four frames).
    EXPECT_LE(frames, 5);
    Seconds(0.5f);
    EXPECT_GT(BodySpeed(), 2.0f);
    EXPECT_FALSE(Flag(bike(), "isApplyingBrake"));
}

class HandBrakeTest : public KestrelDriveTest, public ::testing::WithParamInterface<float> {};

TEST_P(HandBrakeTest, StopsAtHandBrakeDecelerationAndNeverReverses) {
    const float start = GetParam();
    Bike();
    AtRest();
    Push(start);
    Controls("0 key_down Space\n");
    bool crossed = false;
    Frames(4 * kFramesPerSecond, [&] {
        // The product is negative only when the speed has changed sign, so one check serves both
        // directions. Starting at -2, it trips above 0.0025 m/s forward.
        crossed = crossed || BodySpeed() * start < -0.005f;
        return true;
    });
    EXPECT_FALSE(crossed);
    EXPECT_LT(std::fabs(BodySpeed()), 0.02f);
    EXPECT_TRUE(Flag(bike(), "isApplyingHandBrake"));
}

INSTANTIATE_TEST_SUITE_P(Table, HandBrakeTest, ::testing::Values(6.0f, 1.5f, -2.0f));

TEST_F(KestrelDriveTest, HandBrakeDecelerationAtSpeed) {
    Bike();
    AtRest();
    Push(8.0f);
    Controls("0 key_down Space\n");
    Frame();
    const float from = BodySpeed();
    // Discards the steps up to the speed just sampled, so steps covers only the half second
    // measured.
    StepsSince();
    Seconds(0.5f);
    const int steps = StepsSince();
    // Holds only while the bike is still moving: from 8 m/s over 0.5 s, the deceleration must stay
    // below about 16.
    EXPECT_NEAR(from - BodySpeed(), bike().bikeSettings.handBrakeDeceleration * float(steps) * Time::fixedDeltaTime(),
                0.15f);
}

TEST_F(KestrelDriveTest, AStoppedBikeCoastsWithoutResistanceOrBrake) {
    Bike();
    AtRest();
    Push(5.0f);
    bike().StopBike();
    Controls("0 key_down S\n");
    Seconds(1.0f);
    EXPECT_NEAR(BodySpeed(), 5.0f, 0.05f);
    EXPECT_TRUE(bike().bikeAudio.engineSound->mute);
    // S is still held from the script above, so the restarted bike brakes at once.
    bike().StartBike();
    Seconds(0.5f);
    EXPECT_LT(BodySpeed(), 0.5f);
    EXPECT_FALSE(bike().bikeAudio.engineSound->mute);
}

}  // namespace
