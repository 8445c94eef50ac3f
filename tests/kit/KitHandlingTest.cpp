// The kit controller's handling: the steering lock and lean steer, lean and steer roll torques inside
// their roll ranges, wheelie and stoppie, air control, the rider's roll reset at standstill and the
// visible wheels.

#include <cmath>
#include <string>

#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

class KitHandlingTest : public TollanScenario {
protected:
    // Holds these keys (blank-separated) from the next frame on.
    void HoldKeys(const std::string& keys) {
        // Each key becomes one script line: "D E" gives "0 key_down D" and "0 key_down E". An
        // empty string skips the loop and leaves an empty script, which the case without keys
        // uses.
        std::string script;
        std::size_t from = 0;
        while (from < keys.size()) {
            const std::size_t blank = keys.find(' ', from);
            // The last key has no blank after it, so it ends at the end of the string. from then
            // becomes size + 1, which ends the loop. Keys must be parted by a single blank, or a
            // line without a key name results.
            const std::size_t end = blank == std::string::npos ? keys.size() : blank;
            script += "0 key_down " + keys.substr(from, end - from) + "\n";
            from = end + 1;
        }
        Controls(script);
    }
    // Angular velocity about the body's own axes, radians per second.
    Vector3 LocalSpin() const { return Quaternion::Inverse(rig.body->rotation()) * rig.body->angularVelocity(); }
};

// Positive angles steer right. keys uses the format of HoldKeys().
struct SteerCase {
    const char* name;
    float speed;  // m/s
    const char* keys;
    float angle;  // degrees
};

class SteerTest : public KitHandlingTest, public ::testing::WithParamInterface<SteerCase> {};

// Halfway to the minimum-steer speed the lock is 25 + (5 - 25) x 0.5 = 15 degrees. Lean comes on
// top: 5 + 2.5 = 7.5 at speed, more than the narrowed lock, while at standstill the sum stays at
// 25. So it is the full lock that limits the sum.
TEST_P(SteerTest, TheLockNarrowsWithSpeedAndLeanAddsSteer) {
    const SteerCase& c = GetParam();
    Floating();
    HoldKeys(c.keys);
    for (int i = 0; i < 10; ++i) {
        // Set again before each frame, since the expected angle depends on the speed and the bike
        // would otherwise drift away from it while the inputs build up.
        Hold(c.speed);
        Frame();
    }
    EXPECT_NEAR(bike().steerAngle(), c.angle, 0.01f);
    EXPECT_FLOAT_EQ(rig.front->steerAngle, bike().steerAngle());
    // Euler angles may read 335 for a fork turned 25 degrees left; DeltaAngle brings that back to
    // -25 so that it compares with the signed angle.
    EXPECT_NEAR(Mathf::DeltaAngle(0, rig.fork->transform().localEulerAngles().y), c.angle, 0.01f)
        << "the fork shows the steer angle";
}

// 25 degrees at standstill, 5 from 50 mph (22.35 m/s) on; lean steers 2.5 degrees per unit.
INSTANTIATE_TEST_SUITE_P(Table, SteerTest,
                         ::testing::Values(SteerCase{"FullLockAtStandstill", 0, "D", 25},
                                           SteerCase{"LeftLockAtStandstill", 0, "A", -25},
                                           SteerCase{"HalfwayToMinSteerSpeed", 11.176f, "D", 15},
                                           SteerCase{"MinLockAtMinSteerSpeed", 22.352f, "D", 5},
                                           SteerCase{"MinLockBeyondIt", 40, "D", 5},
                                           SteerCase{"LeanAloneSteers", 0, "E", 2.5f},
                                           SteerCase{"LeanSteerStaysInsideTheLock", 0, "D E", 25},
                                           SteerCase{"LeanWithTheSteeringAtSpeed", 22.352f, "D E", 7.5f},
                                           SteerCase{"LeanAgainstTheSteeringAddsNothing", 22.352f, "D Q", 5},
                                           SteerCase{"Nothing", 10, "", 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// grounded both chooses the height of the bike and is asserted afterwards, so a wrong height
// cannot pass as a result about the torque.
struct RollCase {
    const char* name;
    float roll;  // degrees, Euler z
    bool grounded;
    bool torque;
};

class RollRangeTest : public KitHandlingTest, public ::testing::WithParamInterface<RollCase> {};

// A crashed bike is free to roll; weightless, it hovers where its wheels just reach the road (or far
// above it), so the steer roll torque is all that turns it about its length.
TEST_P(RollRangeTest, SteeringRollsTheBikeOnlyInsideItsRollRange) {
    const RollCase& c = GetParam();
    // One frame lasts one physics step, so a count of frames is an exact time for the torque to
    // act.
    frameTime = kStep;
    KitRoad(engine.scene());
    // Wheel rays reach the road at 0.48 m, beyond the spring's rest length, so the spring stays slack.
    const float cosine = std::cos(c.roll * Mathf::Deg2Rad);
    // The wheel ray tilts with the bike, so its vertical reach shrinks by the cosine of the roll,
    // as does the height of the mount above the root. At 300 degrees the cosine is 0.5 and the
    // root sits at half its upright height.
    const float height = c.grounded ? (kWheelRadius + 0.75f * kWheelTravel - kMountHeight) * cosine : 5.0f;
    Bike({0, height, 0});
    rig.root->transform().setRotation(Quaternion::Euler(0, 0, c.roll));
    rig.body->useGravity = false;
    // The levelling has an upright torque of its own about the same axis, which would mix with the
    // one measured.
    rig.leveling->setEnabled(false);
    bike().isCrashed = true;
    HoldKeys("D");
    Frames(5);
    // The input is smoothed, so it must have reached full deflection before the measurement; a
    // partial input would give a smaller spin than expected.
    ASSERT_FLOAT_EQ(rig.input->HzInput(), 1.0f);
    ASSERT_EQ(bike().isGrounded, c.grounded);
    // Drops the spin gathered while the inputs settled, so the next ten frames are measured from
    // rest.
    rig.body->setAngularVelocity(Vector3::zero());
    Frames(10);
    // (0, 0, -steering x steerLeanTorque) as an acceleration for 0.2 s: -0.1 rad/s about the length.
    EXPECT_NEAR(LocalSpin().z, c.torque ? -0.1f : 0.0f, 0.005f);
}

// 45 degrees either way: below 45 always, above 315 only with a wheel on the ground.
INSTANTIATE_TEST_SUITE_P(Table, RollRangeTest,
                         ::testing::Values(RollCase{"UprightOnTheGround", 0, true, true},
                                           RollCase{"ThirtyInTheAir", 30, false, true},
                                           RollCase{"SixtyInTheAir", 60, false, false},
                                           RollCase{"ThreeThirtyInTheAir", 330, false, false},
                                           RollCase{"ThreeThirtyOnTheGround", 330, true, true},
                                           RollCase{"ThreeHundredOnTheGround", 300, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct PitchCase {
    const char* name;
    const char* keys;
    bool stoppiesOn;
    bool crashed;
    float wheelieTorque;
    RigidbodyConstraints constraints;
};

class PitchModeTest : public KitHandlingTest, public ::testing::WithParamInterface<PitchCase> {};

// A stoppie needs the front-wheelie key, the brake and the switch together. It doubles the wheelie
// torque from 750 to 1500 and freezes yaw too; with one of the three absent, torque and
// constraints stay at their usual values.
TEST_P(PitchModeTest, FrontWheelieWithTheBrakeIsAStoppie) {
    const PitchCase& c = GetParam();
    Floating();
    bike().enableStoppiesBETA = c.stoppiesOn;
    bike().isCrashed = c.crashed;
    HoldKeys(c.keys);
    Frames(3);
    EXPECT_FLOAT_EQ(bike().wheelieTorque, c.wheelieTorque);
    EXPECT_EQ(rig.body->constraints, c.constraints);
}

// In these cases a bike that has not crashed keeps its roll frozen, a stoppie adds yaw, and a
// crash releases both.
constexpr auto kRollFrozen = RigidbodyConstraints::FreezeRotationZ;
constexpr auto kYawAndRollFrozen = RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ;

INSTANTIATE_TEST_SUITE_P(
    Table, PitchModeTest,
    ::testing::Values(PitchCase{"Stoppie", "LeftControl Space", true, false, 1500, kYawAndRollFrozen},
                      PitchCase{"FrontWheelieAlone", "LeftControl", true, false, 750, kRollFrozen},
                      PitchCase{"BrakeAlone", "Space", true, false, 750, kRollFrozen},
                      PitchCase{"StoppiesSwitchedOff", "LeftControl Space", false, false, 750, kRollFrozen},
                      PitchCase{"CrashedTumblesFreely", "LeftControl Space", true, true, 750,
                                RigidbodyConstraints::None}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KitHandlingTest, TheBackWheelieButtonLiftsTheFrontWheel) {
    OnRoad();
    HoldKeys("W LeftShift");
    bool lifted = false;
    float noseUp = 0;
    Frames(FramesIn(1.5f), [&] {
        // Kept once seen, as the front wheel may come down again before the time is up. Asking for
        // the rear wheel on the ground tells a wheelie from a jump.
        lifted = lifted || (!rig.front->isGrounded() && rig.rear->isGrounded());
        // A raised nose is a negative pitch, which Euler angles may show as 350; DeltaAngle(350,
        // 0) makes it 10 degrees up.
        noseUp = std::max(noseUp, Mathf::DeltaAngle(rig.root->transform().eulerAngles().x, 0));
        return true;
    });
    EXPECT_TRUE(lifted);
    EXPECT_GT(noseUp, 5.0f);
}

// The spin is read about the body's own axes, because the bike is turning about two of them at
// once and world axes would mix yaw with pitch.
TEST_F(KitHandlingTest, InTheAirSteeringSpinsTheBikeAndTheWheelieButtonFlipsIt) {
    Floating();
    HoldKeys("D LeftShift");
    Frames(FramesIn(0.3f));
    EXPECT_FALSE(bike().isGrounded);
    const Vector3 spin = LocalSpin();
    EXPECT_GT(spin.y, 0.5f) << "steering right turns clockwise seen from above";
    EXPECT_LT(spin.x, -0.5f) << "the back-wheelie button pitches the nose up";
}

TEST_F(KitHandlingTest, AtStandstillTheRiderSitsWithoutRoll) {
    OnRoad();
    GameObject& rider = engine.scene().CreateGameObject("Rider");
    bike().Player = &rider;
    for (int i = 0; i < 3; ++i) {
        Hold(3);
        Frame();
    }
    // Tilted on all three axes, so the test can tell a reset of the roll alone from a reset of the
    // whole rotation.
    const Quaternion tilted = Quaternion::Euler(10, 20, 15);
    rider.transform().setRotation(tilted);
    for (int i = 0; i < 3; ++i) {
        // Keeps the bike moving while the rider is tilted; the roll may be cleared only after the
        // velocity is set to zero below.
        Hold(3);
        Frame();
    }
    EXPECT_LT(Quaternion::Angle(rider.transform().rotation(), tilted), 0.01f) << "moving: the roll stays";
    rig.body->setVelocity(Vector3::zero());
    Frames(3);
    const Vector3 e = rider.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 0.01f);
    EXPECT_NEAR(e.y, 20, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.z), 0, 0.01f);
}

class WheelSpinTest : public KitHandlingTest, public ::testing::WithParamInterface<Tollan::WheelRotationAxis> {};

// Compares the wheel before and after single frames. Inverse(before) x after is the turn in the
// wheel's own frame, so the motion of the bike does not enter.
TEST_P(WheelSpinTest, VisibleWheelsSitOnTheCollidersAndTurnWithTheirRpm) {
    OnRoad();
    bike().wheelRotationAxis = GetParam();
    // A unit vector along the chosen axis. The dot product below must be +1, so a wheel turning
    // backwards fails as well.
    const Vector3 axis = Tollan::AlongAxis(GetParam(), 1.0f);
    for (int i = 0; i < 60; ++i) {
        Hold(8);
        Frame();
    }
    for (int i = 0; i < 10; ++i) {
        const Quaternion before = rig.rearWheel->transform().localRotation();
        Frame();
        Vector3 pose;
        Quaternion unused;
        rig.rear->GetWorldPose(pose, unused);
        EXPECT_LT(Vector3::Distance(rig.rearWheel->transform().position(), pose), 1e-4f);
        // The turn of this frame, about the wheel's own axis: rpm x 6 degrees a second.
        float degrees;
        Vector3 turnedAbout;
        (Quaternion::Inverse(before) * rig.rearWheel->transform().localRotation()).ToAngleAxis(degrees, turnedAbout);
        // At 240 rpm and 60 frames a second this is 24 degrees. The comparison needs less than
        // half a turn per frame, beyond which the angle between two rotations is ambiguous.
        EXPECT_NEAR(degrees, rig.rear->rpm() * 6 * frameTime, 0.05f);
        EXPECT_NEAR(Vector3::Dot(turnedAbout, axis), 1.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, WheelSpinTest,
                         ::testing::Values(Tollan::WheelRotationAxis::X, Tollan::WheelRotationAxis::Z));

}  // namespace
