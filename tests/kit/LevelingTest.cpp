// Auto-levelling: the upright torque inside its roll ranges and outside dotForAutoLevel, the anti-spin
// damper while sliding, the anti-loop torque of safe wheelies; and the ground angle on a 30-degree
// slope, uphill and downhill.

#include <cmath>
#include <string>

#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

class LevelingTest : public TollanScenario {
protected:
    void SetUp() override {
        TollanScenario::SetUp();
        frameTime = kStep;
    }
    // A weightless bike turned by rotation, hovering so that the rear wheel just reaches a flat road
    // (0.48 m down its ray, where the spring is slack), or high above it.
    void Hover(Quaternion rotation, bool rearGrounded) {
        KitRoad(engine.scene());
        Bike({0, 5, 0});
        rig.body->useGravity = false;
        rig.body->angularDrag = 0;
        rig.root->transform().setRotation(rotation);
        if (rearGrounded) {
            const Transform& mount = rig.rear->transform();
            const float reach = kWheelRadius + 0.75f * kWheelTravel;
            const float height = reach * Vector3::Dot(mount.up(), Vector3::up());
            Vector3 at = rig.root->transform().position();
            at.y += height - mount.position().y;
            rig.root->transform().setPosition(at);
        }
    }
    void HoldKeys(const char* script) { Controls(script); }
    Vector3 LocalSpin() const { return Quaternion::Inverse(rig.body->rotation()) * rig.body->angularVelocity(); }
    // Runs a few frames for the inputs and state to settle, then measures from rest.
    void FromRest(int settleFrames = 5) {
        Frames(settleFrames);
        rig.body->setAngularVelocity(Vector3::zero());
    }
};

struct UprightCase {
    const char* name;
    float roll;  // Euler z
    bool grounded;
    const char* keys;
    float torque;  // rad/s^2 about the length, in units of -sin(roll) x autoLevelForce
};

class UprightTest : public LevelingTest, public ::testing::WithParamInterface<UprightCase> {};

TEST_P(UprightTest, RollTorqueBringsTheBikeUprightOnlyInsideItsRanges) {
    const UprightCase& c = GetParam();
    Hover(Quaternion::Euler(0, 0, c.roll), c.grounded);
    // The controller's own roll torques are out of the way, and a crashed bike is free to roll.
    bike().steerLeanTorque = 0;
    bike().minLeanTorque = bike().maxLeanTorque = 0;
    bike().isCrashed = true;
    HoldKeys(c.keys);
    FromRest();
    ASSERT_EQ(bike().isGrounded, c.grounded);
    Frames(2);
    // Two steps, short enough for the roll to stay where it was.
    const float expected = -c.torque * std::sin(c.roll * Mathf::Deg2Rad) * rig.leveling->autoLevelForce * 2 * kStep;
    EXPECT_NEAR(LocalSpin().z, expected, 0.002f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UprightTest,
    ::testing::Values(UprightCase{"TwentyDegrees", 20, false, "", 1}, UprightCase{"SixtyDegrees", 60, false, "", 1},
                      UprightCase{"InsideDotForAutoLevel", 10, false, "", 0},
                      UprightCase{"LyingOnItsSide", 120, false, "", 0},
                      UprightCase{"ThreeTwentyInTheAir", 320, false, "", 0},
                      UprightCase{"ThreeTwentyOnTheGround", 320, true, "", 1},
                      UprightCase{"ThreeFortyFiveOnTheGround", 345, true, "", 1},
                      // Leaning against the steering: twice the torque, even within dotForAutoLevel.
                      UprightCase{"LeanAgainstSteeringInsideDot", 10, false, "0 key_down D\n0 key_down Q\n", 2},
                      UprightCase{"LeanAgainstSteeringBeyondDot", 20, false, "0 key_down D\n0 key_down Q\n", 3}),
    [](const auto& test) { return std::string(test.param.name); });

struct SpinCase {
    const char* name;
    float travel;  // degrees right of the heading
    bool grounded;
    float yawRate, after;  // rad/s, before and 0.2 s later
};

class AntiSpinTest : public LevelingTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(AntiSpinTest, ASidewaysSlideOnTheGroundDampsTheYaw) {
    const SpinCase& c = GetParam();
    Hover(Quaternion::identity(), c.grounded);
    const Vector3 travel = Quaternion::Euler(0, c.travel, 0) * Vector3::forward() * 4.0f;
    rig.body->setVelocity(travel);
    Frames(2);
    rig.body->setAngularVelocity({0, c.yawRate, 0});
    ASSERT_EQ(bike().isGrounded, c.grounded);
    Frame();  // the yaw rate is read once a frame: the damper acts from the next step on
    const float before = rig.body->angularVelocity().y;
    Frames(2);
    EXPECT_NEAR(rig.body->angularVelocity().y - before, c.after - c.yawRate, 0.002f);
}

// antiSpinTorque 5 against the turn: 0.2 rad/s less in two steps.
INSTANTIATE_TEST_SUITE_P(Table, AntiSpinTest,
                         ::testing::Values(SpinCase{"SlidingTurningRight", 90, true, 2, 1.8f},
                                           SpinCase{"SlidingTurningLeft", 90, true, -2, -1.8f},
                                           SpinCase{"RidingStraight", 0, true, 2, 2},
                                           SpinCase{"ThirtyDegreesOff", 30, true, 1, 1},
                                           SpinCase{"SlidingInTheAir", 90, false, 2, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

struct LoopCase {
    const char* name;
    float noseUp;  // degrees
    bool safeWheelies;
    bool rearGrounded;
    float multiplier;  // 0 for no torque
};

class AntiLoopTest : public LevelingTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AntiLoopTest, SafeWheeliesPushTheNoseDownDuringAWheelie) {
    const LoopCase& c = GetParam();
    Hover(Quaternion::Euler(-c.noseUp, 0, 0), c.rearGrounded);
    rig.leveling->safeWheelies = c.safeWheelies;
    FromRest();
    ASSERT_EQ(rig.rear->isGrounded(), c.rearGrounded);
    ASSERT_FALSE(rig.front->isGrounded());
    // The nose came down a little while the inputs settled: the torque follows the pitch it has now.
    const float sine = -rig.root->transform().up().z;
    Frames(2);
    // -(autoLevelForce x forwardDot) x antiLoopStrength, forwardDot = -sin(nose up) on flat ground.
    const float expected = 2 * sine * 10 * c.multiplier * 2 * kStep;
    EXPECT_NEAR(LocalSpin().x, expected, 0.01f * expected + 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Table, AntiLoopTest,
                         ::testing::Values(LoopCase{"Wheelie", 20, true, true, 1},
                                           // Beyond maxWheelieAngle the torque grows by maxAngleMultiplier.
                                           LoopCase{"SteepWheelie", 50, true, true, 1.25f},
                                           LoopCase{"SafeWheeliesOff", 20, false, true, 0},
                                           LoopCase{"InTheAir", 20, true, false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

struct SlopeCase {
    const char* name;
    bool uphill;
    bool safeWheelies;
    bool upHill;
    float forwardY;
};

class GroundAngleTest : public LevelingTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(GroundAngleTest, MeasuresTheSlopeUnderTheWheels) {
    const SlopeCase& c = GetParam();
    Ground(engine.scene(), "Slope", {40, 1, 60}, 30);
    // On the slope's surface, pitched with it; facing up or down.
    const Quaternion slope = Quaternion::Euler(-30, 0, 0);
    const Quaternion facing = c.uphill ? slope : slope * Quaternion::Euler(0, 180, 0);
    const Vector3 at = slope * Vector3{0, 0.05f, 10};
    Bike(at);
    rig.root->transform().setRotation(facing);
    rig.leveling->safeWheelies = c.safeWheelies;
    Controls("0 key_down Space\n");
    Frames(15);
    const Tollan::GroundAngle& g = *rig.groundAngle;
    EXPECT_EQ(g.isUpHill(), c.upHill);
    EXPECT_NEAR(g.forwardY, c.forwardY, 0.01f);
    // The bike's forward with its height replaced by forwardY.
    const Vector3 forward = rig.root->transform().forward();
    EXPECT_NEAR(rig.leveling->flatForward().y, Vector3::Normalize({forward.x, c.forwardY, forward.z}).y, 0.01f);
    if (!c.safeWheelies) return;
    EXPECT_NEAR(g.actualAngle, 30, 0.2f);
    EXPECT_NEAR(g.surfaceAngle, 150, 0.2f);
    // Uphill, the bike lying along the slope does no wheelie: the angle counts from the slope.
    if (c.uphill) {
        EXPECT_NEAR(g.wheelieAngleMinusSurfaceAngle, 0, 1.0f);
    }
}

// forwardY is the slope over 45 degrees, at most 0.5 uphill.
INSTANTIATE_TEST_SUITE_P(Table, GroundAngleTest,
                         ::testing::Values(SlopeCase{"Uphill", true, true, true, 0.5f},
                                           SlopeCase{"Downhill", false, true, false, -30.0f / 45},
                                           SlopeCase{"SafeWheeliesOff", true, false, false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelingTest, WithoutAutoLevelingTheGroundAngleDoesNothing) {
    Ground(engine.scene(), "Slope", {40, 1, 60}, 30);
    Bike(Quaternion::Euler(-30, 0, 0) * Vector3{0, 0.05f, 10});
    rig.root->transform().setRotation(Quaternion::Euler(-30, 0, 0));
    engine.scene().Destroy(*rig.leveling);
    Frames(15);
    EXPECT_EQ(rig.groundAngle->forwardY, 0.0f);
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 0);
}

}  // namespace
