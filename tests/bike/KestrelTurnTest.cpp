// Heading changes: the bicycle model on the ground, steering in the air, and the burnout spin.

#include <cmath>

#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;

namespace {

class KestrelTurnTest : public KestrelScenario {
protected:
    // Heading change over the frames, and what v / (wheelbase / tan a) predicts frame by frame.
    void Turn(int frames, float& actual, float& predicted) {
        actual = predicted = 0;
        for (int i = 0; i < frames; ++i) {
            const float before = Yaw();
            Frame();
            actual += YawDelta(before, Yaw());
            const float alpha = float(bike().CurrentSteerInput()) * Value(bike(), "currentSteerAngle") * Mathf::Deg2Rad;
            if (std::fabs(alpha) >= 0.01f)
                predicted += bike().localBikeVelocity().z * std::tan(alpha) / Value(bike(), "wheelbase") * kFrame *
                             Mathf::Rad2Deg;
        }
    }
};

struct TurnCase {
    const char* name;
    float speed;  // held by the throttle at maxSpeed, or by reverse at reverseMaxSpeed when negative
    const char* steerKey;
    float sign;  // expected direction of the heading change
};

class GroundTurnTest : public KestrelTurnTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GroundTurnTest, YawRateIsSpeedOverTurningRadius) {
    const TurnCase c = GetParam();
    OnGround();
    const bool reverse = c.speed < 0;
    if (reverse)
        bike().bikeSettings.reverseMaxSpeed = -c.speed;
    else
        bike().bikeSettings.maxSpeed = c.speed;
    Controls(std::string("0 key_down ") + (reverse ? "S" : "W") + "\n60 key_down " + c.steerKey + "\n");
    Seconds(1.0f);  // up to speed, straight
    float actual = 0, predicted = 0;
    Turn(kFramesPerSecond, actual, predicted);
    EXPECT_GT(std::fabs(actual), 5.0f);
    EXPECT_EQ(actual > 0 ? 1.0f : -1.0f, c.sign);
    EXPECT_NEAR(actual, predicted, 0.03f * std::fabs(predicted));
}

INSTANTIATE_TEST_SUITE_P(Table, GroundTurnTest,
                         ::testing::Values(TurnCase{"SlowRight", 3.0f, "D", +1}, TurnCase{"FastLeft", 8.0f, "A", -1},
                                           TurnCase{"ReverseRight", -2.0f, "D", -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KestrelTurnTest, AStandingBikeDoesNotTurn) {
    OnGround();
    Controls("0 key_down D\n");
    const float before = Yaw();
    Seconds(1.0f);
    EXPECT_NEAR(YawDelta(before, Yaw()), 0.0f, 0.05f);
    EXPECT_GT(Value(bike(), "currentSteerAngle"), 0.0f);  // the bars still turn
}

class AirTurnTest : public KestrelTurnTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AirTurnTest, SteersInTheAirOnlyWhenAllowed) {
    const bool allowed = GetParam();
    Ground(engine.scene(), "Ground");
    Bike({0, 40, 0});
    bike().bikeSettings.canSteerInAir = allowed;
    Controls("0 key_down D\n");
    const float before = Yaw();
    Seconds(1.0f);
    ASSERT_FALSE(bike().bikeIsGrounded);
    // The provider hands the input over after the controller's own update: one frame of lag.
    const float expected = allowed ? bike().bikeSettings.turnSpeedInAir * (59.0f / 60.0f) : 0.0f;
    EXPECT_NEAR(YawDelta(before, Yaw()), expected, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, AirTurnTest, ::testing::Bool());

struct BurnoutCase {
    float smoothness;
    float rotationSpeed;
};

class BurnoutTest : public KestrelTurnTest, public ::testing::WithParamInterface<BurnoutCase> {};

TEST_P(BurnoutTest, SpinsAboutTheFrontWheelFadingIn) {
    const BurnoutCase c = GetParam();
    OnGround();
    bike().bikeSettings.burnoutSmoothness = c.smoothness;
    bike().bikeSettings.burnoutRotationSpeed = c.rotationSpeed;
    const Vector3 frontWheel = bike().bikeReferences.FrontWheel->position();
    Controls("0 key_down W\n0 key_down S\n0 key_down D\n");
    const float fadeIn = 1.0f / c.smoothness;
    Seconds(0.5f * fadeIn);
    EXPECT_TRUE(bike().isDoingBurnout());
    EXPECT_TRUE(Flag(bike(), "isBournoutRotating"));
    EXPECT_NEAR(Value(bike(), "burnoutLerp"), 0.5f, 0.05f);
    Seconds(0.6f * fadeIn);
    EXPECT_FLOAT_EQ(Value(bike(), "burnoutLerp"), 1.0f);
    // At full fade the heading turns right at burnoutRotationSpeed.
    const float before = Yaw();
    Seconds(1.0f);
    EXPECT_NEAR(YawDelta(before, Yaw()), c.rotationSpeed, 0.05f * c.rotationSpeed);
    // The pivot is the front wheel: it stays (nearly) where it was while the rear swings round.
    const Vector3 moved = bike().bikeReferences.FrontWheel->position() - frontWheel;
    EXPECT_LT(Vector3(moved.x, 0, moved.z).magnitude(), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Table, BurnoutTest, ::testing::Values(BurnoutCase{1.0f, 10.0f}, BurnoutCase{2.0f, 30.0f}));

TEST_F(KestrelTurnTest, BurnoutDrivesOnlyOnItsFirstStepAndReleasingTheSteeringResetsTheFade) {
    OnGround();
    Controls("0 key_down W\n0 key_down S\n0 key_down A\n60 key_up A\n");
    float fastest = 0;
    Frames(kFramesPerSecond, [&] {
        fastest = std::max(fastest, std::fabs(forwardSpeed()));
        return true;
    });
    // One step of throttle (acceleration x dt), then the brake holds the bike.
    EXPECT_LE(fastest, bike().bikeSettings.acceleration * Time::fixedDeltaTime() + 0.01f);
    EXPECT_GT(Value(bike(), "burnoutLerp"), 0.9f);
    Frames(3);
    EXPECT_TRUE(bike().isDoingBurnout());
    EXPECT_FALSE(Flag(bike(), "isBournoutRotating"));
    EXPECT_EQ(Value(bike(), "burnoutLerp"), 0.0f);
    Seconds(0.5f);
    EXPECT_LT(rig.body->velocity().magnitude(), 0.05f) << "the burnout's brake and the side grip hold the bike";
}

}  // namespace
