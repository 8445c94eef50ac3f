// Settings that would divide by zero keep every value finite, and a controller missing its parts
// switches itself off with one error instead of crashing.

#include <cmath>
#include <functional>

#include "kit/TollanComponents.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

// Scene, rig and the stepping helpers come from TollanScenario. What the tests here share beyond
// that is the registration and Finite(), which turns the state of a whole bike into one yes or no.
class KitFaultTest : public TollanScenario {
protected:
    // Registered, so that references to destroyed objects are cleared as in a loaded scene.
    static void SetUpTestSuite() { Tollan::TollanComponents::Register(TypeRegistry::Global()); }

    // Combines the body's motion, the controller's results, the pitch of the engine sound and the
    // values written to the wheel colliders, so a NaN or infinity is caught wherever it surfaces
    // first. The parts are read without null checks: Bike() must have filled the rig, and its root
    // must carry an AudioSource.
    bool Finite() const {
        const AudioSource* engineSound = rig.root->GetComponent<AudioSource>();
        return rig.root->transform().position().isFinite() && rig.body->velocity().isFinite() &&
               rig.body->angularVelocity().isFinite() && std::isfinite(rig.bike->firstGearTorque) &&
               std::isfinite(rig.bike->steerAngle()) && std::isfinite(rig.bike->leanTorque()) &&
               std::isfinite(rig.bike->gearPercent()) && std::isfinite(rig.bike->engineRpm()) &&
               std::isfinite(engineSound->pitch()) && std::isfinite(rig.front->steerAngle) &&
               std::isfinite(rig.rear->motorTorque);
    }
};

// One bad setting. set runs after the bike is built but before its first frame, so the controller
// starts with the bad value; check runs after the ride and sees what the controller made of it,
// such as numGears raised from -3 to 1.
struct DegenerateCase {
    const char* name;
    std::function<void(KitRig&)> set;
    std::function<void(const KitRig&)> check;
};

class DegenerateSettingTest : public KitFaultTest, public ::testing::WithParamInterface<DegenerateCase> {};

// The script holds throttle, steering, lean and LeftAlt together, so one ride passes through many
// formulas that divide by a setting. At 120 it swaps W for S, which brings in the negative side of
// the vertical input as well.
TEST_P(DegenerateSettingTest, RidesWithEveryValueFinite) {
    const DegenerateCase& c = GetParam();
    KitRoad(engine.scene());
    Bike({0, 0.05f, -400});
    // Has to follow Bike(), which fills the rig, and precede Frames(), or the ride would begin
    // with the normal setting.
    c.set(rig);
    Controls("0 key_down W\n0 key_down D\n0 key_down E\n0 key_down LeftAlt\n120 key_up W\n120 key_down S\n");
    bool finite = true;
    Frames(FramesIn(4), [&] {
        // Once false, the flag stays false, because && no longer calls Finite(). Returning it
        // tells Frames() whether to go on, which ties the time in the failure message to the bad
        // frame.
        finite = finite && Finite();
        return finite;
    });
    EXPECT_TRUE(finite) << "at " << Time::time() << " s";
    c.check(rig);
    // A degenerate setting is absorbed without an error, in contrast to a missing part below.
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DegenerateSettingTest,
    ::testing::Values(
        // The torque step per gear divides by numGears - 1: no step with one gear.
        DegenerateCase{"OneGear", [](KitRig& r) { r.bike->numGears = 1; },
                       [](const KitRig& r) {
                           // With one gear there is nothing to step between, so the step is
                           // exactly 0 and the gear stays at index 0.
                           EXPECT_EQ(r.bike->torqueStep(), 0.0f);
                           EXPECT_EQ(r.bike->currentGear, 0);
                       }},
        DegenerateCase{"NoGears", [](KitRig& r) { r.bike->numGears = 0; },
                       [](const KitRig& r) { EXPECT_EQ(r.bike->numGears, 1); }},
        DegenerateCase{"NegativeGears", [](KitRig& r) { r.bike->numGears = -3; },
                       [](const KitRig& r) { EXPECT_EQ(r.bike->numGears, 1); }},
        // Every speed ratio divides by maxSpeed: 0 counts as 0, and nothing drives.
        DegenerateCase{"ZeroMaxSpeed", [](KitRig& r) { r.bike->maxSpeed = 0; },
                       [](const KitRig& r) { EXPECT_LT(r.bike->currentSpeed, 1.5f); }},
        DegenerateCase{"ZeroMaxSpeedAutomatic",
                       [](KitRig& r) {
                           // The same zero is tried again with automatic gears, where the gear
                           // follows without key presses.
                           r.bike->maxSpeed = 0;
                           r.bike->isAutomatic = true;
                       },
                       [](const KitRig& r) { EXPECT_LT(r.bike->currentSpeed, 1.5f); }},
        // "Full from standstill": the fraction is 1.
        DegenerateCase{"ZeroSpeedForMaxLean", [](KitRig& r) { r.bike->speedForMaxLean = 0; },
                       [](const KitRig& r) { EXPECT_FLOAT_EQ(r.bike->leanTorque(), r.bike->maxLeanTorque); }},
        DegenerateCase{"ZeroSpeedForMinSteer", [](KitRig& r) { r.bike->speedForMinSteer = 0; },
                       [](const KitRig& r) {
                           // The lock is minSteerAngle from standstill on; lean adds its 2.5 degrees.
                           EXPECT_FLOAT_EQ(r.bike->steerAngle(), r.bike->minSteerAngle + r.bike->LeanSteerAmount);
                       }},
        DegenerateCase{"ZeroSmoothingTime", [](KitRig& r) { r.input->inputSmoothingTime = 0; },
                       [](const KitRig& r) {
                           // S is still held at the end of the ride, yet the input is exactly 0: a
                           // smoothing time of 0 yields no input at all, so the bike hardly moves.
                           EXPECT_EQ(r.input->VInput(), 0.0f);
                           EXPECT_LT(r.bike->currentSpeed, 0.1f);
                       }},
        DegenerateCase{"NoBoostTime", [](KitRig& r) { r.nitrous->timeToEmptyTank = 0; },
                       [](const KitRig& r) { EXPECT_FALSE(r.nitrous->isBoosting); }},
        DegenerateCase{"NoRefillTime", [](KitRig& r) { r.nitrous->timeToRefil = 0; },
                       [](const KitRig& r) { EXPECT_TRUE(std::isfinite(r.nitrous->timeToEmptyTank)); }}),
    [](const auto& test) { return std::string(test.param.name); });

// error is the wording to look for in the error log. Two cases share "two wheel colliders",
// because a list that is too short and a list with a cleared entry have to be reported alike.
struct MissingCase {
    const char* name;
    std::function<void(KitRig&)> remove;
    const char* error;
};

class MissingPartTest : public KitFaultTest, public ::testing::WithParamInterface<MissingCase> {};

// Counting exactly one error over 30 frames proves two things: the loss is noticed, and the
// controller does not repeat the message every frame.
TEST_P(MissingPartTest, TheControllerSwitchesItselfOffWithOneError) {
    const MissingCase& c = GetParam();
    KitRoad(engine.scene());
    Bike({0, 0.05f, -400});
    // One frame with all parts in place, so the loss hits a controller that is already running.
    // The last test covers a part that is gone before the first frame.
    Frame();
    c.remove(rig);
    Controls("0 key_down W\n");
    Frames(30);
    EXPECT_FALSE(bike().enabled());
    EXPECT_EQ(Log::CountCaptured(c.error, LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingPartTest,
    ::testing::Values(
        MissingCase{"OneWheelCollider", [](KitRig& r) { r.bike->wheelColliders.pop_back(); }, "two wheel colliders"},
        // Destroyed at run time: the reference is cleared, never left dangling.
        MissingCase{"WheelDestroyed", [](KitRig& r) { r.root->scene().Destroy(r.rear->gameObject()); },
                    "two wheel colliders"},
        MissingCase{"BodyDestroyed", [](KitRig& r) { r.root->scene().Destroy(*r.body); }, "a Rigidbody"},
        MissingCase{"InputDestroyed", [](KitRig& r) { r.root->scene().Destroy(*r.input); }, "an Input_Manager"}),
    [](const auto& test) { return std::string(test.param.name); });

// Nitrous and levelling must cope with losing the controller in mid-ride. After the destroy the
// test reads just the root and the nitrous, neither of which is reached through rig.bike.
TEST_F(KitFaultTest, TheHelpersRideOnWhenTheControllerIsDestroyed) {
    KitRoad(engine.scene());
    Bike({0, 0.05f, -400});
    // Switched on so that the levelling has its wheelie work to do as well when the controller
    // disappears.
    rig.leveling->safeWheelies = true;
    Controls("0 key_down W\n0 key_down LeftAlt\n");
    Frames(30);
    engine.scene().Destroy(*rig.bike);
    Frames(60);
    EXPECT_TRUE(rig.root->transform().position().isFinite());
    EXPECT_TRUE(rig.nitrous->isBoosting) << "the nitrous burns on; nothing reads it";
}

TEST_F(KitFaultTest, AControllerWithoutInputsNeverStarts) {
    KitRoad(engine.scene());
    Bike({0, 0.05f, -400});
    // Destroyed before any frame has run, so the controller looks for its inputs at the start and
    // finds none.
    engine.scene().Destroy(*rig.input);
    Frames(10);
    EXPECT_FALSE(bike().enabled());
    EXPECT_EQ(Log::CountCaptured("needs an Input_Manager", LogLevel::Error), 1);
}

}  // namespace
