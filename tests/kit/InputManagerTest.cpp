// The kit's control values: throttle and steering ramps, lean, wheelie and brake, from keys through
// the keyboard source and from on-screen buttons through the handlers.

#include <vector>

#include "kit/inputs/KeyboardInput.h"
#include "tests/kit/TollanScenario.h"

using namespace tollan_test;
using Tollan::Input_Manager;
using Tollan::KeyboardInput;

namespace {

class InputManagerTest : public TollanScenario {
protected:
    // T is Input_Manager itself or a source derived from it. The scene owns the component, so the
    // reference is good only while its object lives.
    template <typename T> T& Source() {
        T& input = engine.scene().CreateGameObject("Input").AddComponent<T>();
        return input;
    }
};

using Value = float (Input_Manager::*)() const;

// A value to expect at a point of the timeline. The frames count from the start of the test, not
// from the entry before, so the entries of a case must be in rising order.
struct Expect {
    int afterFrames;
    float value;
    float tolerance = 1e-3f;
};

// One control followed over time. The member pointer selects which reading is checked, so throttle
// and steering share a single test body. The smoothing time comes last to let most rows leave it
// at half a second; the rows that set it to 0 expect the control never to leave 0.
struct RampCase {
    const char* name;
    const char* controls;
    Value value;
    std::vector<Expect> expects;
    float smoothing = 0.5f;
};

class RampTest : public InputManagerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampTest, FollowsItsTimeline) {
    const RampCase& c = GetParam();
    KeyboardInput& input = Source<KeyboardInput>();
    // Set before the first frame, so the whole ramp runs with the case's own smoothing time.
    input.inputSmoothingTime = c.smoothing;
    Controls(c.controls);
    int done = 0;
    for (const Expect& e : c.expects) {
        // Runs only the frames still missing: checks at 15, 30 and 90 run 15, 15 and 60 frames.
        // After 30 frames the last one run is number 29, so a key released in frame 30 first shows
        // in the check at 31. With steering at full lock that gives 1 - 7/30.
        Frames(e.afterFrames - done);
        done = e.afterFrames;
        EXPECT_NEAR((input.*c.value)(), e.value, e.tolerance) << "after " << e.afterFrames << " frames";
    }
}

constexpr Value kThrottle = &Input_Manager::VInput;
constexpr Value kSteering = &Input_Manager::HzInput;

// At 60 frames a second: the throttle moves 1/30 a frame (1/15 while reversing towards 0), steering
// 1/3 a frame while held and 7/30 on release.
INSTANTIATE_TEST_SUITE_P(
    Table, RampTest,
    ::testing::Values(
        RampCase{"GasReachesFullInHalfASecond", "0 key_down W\n", kThrottle, {{15, 0.5f}, {30, 1.0f}, {90, 1.0f}}},
        RampCase{"BackReachesFullReverseInHalfASecond", "0 key_down S\n", kThrottle, {{15, -0.5f}, {30, -1.0f}}},
        // Down along the same line, then snapped to 0 once the timer is at or below 0.01.
        RampCase{"ReleasedGasComesBackLinearly",
                 "0 key_down W\n30 key_up W\n",
                 kThrottle,
                 {{30, 1.0f}, {45, 0.5f}, {59, 1.0f / 30}, {60, 0.0f, 0.0f}}},
        RampCase{"ReversingTakesAQuarterSecondToZeroAndHalfASecondOn",
                 "0 key_down W\n30 key_up W\n30 key_down S\n",
                 kThrottle,
                 {{30, 1.0f}, {38, 1.0f - 8.0f / 15}, {45, 0.0f}, {60, -0.5f}, {75, -1.0f}}},
        RampCase{"GasAndBackTogetherStayNearZero",
                 "0 key_down W\n0 key_down S\n",
                 kThrottle,
                 {{1, 0.0f, 0.035f}, {20, 0.0f, 0.035f}, {120, 0.0f, 0.035f}}},
        RampCase{"NoSmoothingTimeKeepsTheThrottleAtZero",
                 "0 key_down W\n",
                 kThrottle,
                 {{1, 0.0f, 0.0f}, {60, 0.0f, 0.0f}},
                 0.0f},
        RampCase{
            "RightReachesFullLockInThreeFrames", "0 key_down D\n", kSteering, {{1, 1.0f / 3}, {3, 1.0f}, {30, 1.0f}}},
        RampCase{"LeftReachesFullLockInThreeFrames", "0 key_down A\n", kSteering, {{1, -1.0f / 3}, {3, -1.0f}}},
        RampCase{"ReleasedSteeringCentresInFiveFrames",
                 "0 key_down D\n10 key_up D\n",
                 kSteering,
                 {{10, 1.0f}, {11, 1.0f - 7.0f / 30}, {14, 1.0f - 28.0f / 30}, {15, 0.0f, 0.0f}}},
        RampCase{"SteeringFromRightToLeftPassesZeroFirst",
                 "0 key_down D\n10 key_up D\n10 key_down A\n",
                 kSteering,
                 {{10, 1.0f}, {11, 2.0f / 3}, {13, 0.0f}, {16, -1.0f}}},
        RampCase{"BothSteeringButtonsStayAtZero",
                 "0 key_down A\n0 key_down D\n",
                 kSteering,
                 {{1, 0.0f, 0.01f}, {30, 0.0f, 0.01f}}},
        RampCase{"NoSmoothingTimeKeepsTheSteeringAtZero", "0 key_down D\n", kSteering, {{5, 0.0f, 0.0f}}, 0.0f}),
    [](const auto& test) { return std::string(test.param.name); });

struct HoldCase {
    const char* name;
    const char* keys;  // held from frame 0, separated by blanks
    bool combineLeanAndSteering;
    // Expected values after one frame. Lean is -1 to the left and 1 to the right, wheelie is -1
    // for the back button and 1 for the front one, and brake is 0 or 1. When opposite buttons are
    // held together the positive side wins.
    float lean, wheelie, brake;
};

class HoldTest : public InputManagerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, LeanWheelieAndBrakeFollowTheirButtons) {
    const HoldCase& c = GetParam();
    KeyboardInput& input = Source<KeyboardInput>();
    input.combineLeanAndSteering = c.combineLeanAndSteering;
    std::string script;
    // Turns the blank-separated keys into script lines: "Q E" becomes a key_down for Q and one for
    // E, both in frame 0. The last key has no blank after it, so substr takes the rest and the
    // emptied string ends the loop. With no keys the loop is never entered and the script stays
    // empty.
    for (std::string keys = c.keys; !keys.empty();) {
        const std::size_t blank = keys.find(' ');
        script += "0 key_down " + keys.substr(0, blank) + "\n";
        keys = blank == std::string::npos ? "" : keys.substr(blank + 1);
    }
    Controls(script);
    // A single frame is enough because these controls jump to their values. Only the combined lean
    // is partway, since it copies the steering ramp after its first third.
    Frame();
    EXPECT_FLOAT_EQ(input.LeanInput(), c.lean);
    EXPECT_FLOAT_EQ(input.WheelieInput(), c.wheelie);
    EXPECT_FLOAT_EQ(input.FrontBreakInput(), c.brake);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoldTest,
    ::testing::Values(HoldCase{"Nothing", "", false, 0, 0, 0},
                      HoldCase{"PrimaryMouseButtonLeansLeft", "Mouse0", false, -1, 0, 0},
                      HoldCase{"SecondaryMouseButtonLeansRight", "Mouse1", false, 1, 0, 0},
                      HoldCase{"BothMouseButtonsLeanRight", "Mouse0 Mouse1", false, 1, 0, 0},
                      HoldCase{"LeanKeys", "Q", false, -1, 0, 0},
                      HoldCase{"BothLeanKeysLeanRight", "Q E", false, 1, 0, 0},
                      // One frame of steering is a third of the lock: the lean follows it, not the mouse.
                      HoldCase{"CombinedLeanFollowsTheSteering", "D Mouse0", true, 1.0f / 3, 0, 0},
                      HoldCase{"BackWheelieButtonLiftsTheNose", "LeftShift", false, 0, -1, 0},
                      HoldCase{"FrontWheelieButtonWinsOverTheBackOne", "LeftShift LeftControl", false, 0, 1, 0},
                      HoldCase{"BrakeButton", "Space", false, 0, 0, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputManagerTest, OnScreenButtonsHoldFromPressToReleaseBesideTheKeys) {
    // The base component hears only its handlers; the keyboard source must not undo a button's press.
    for (Input_Manager* input : {&Source<Input_Manager>(), static_cast<Input_Manager*>(&Source<KeyboardInput>())}) {
        // The handlers are called before any frame has run and not again until the release, so the
        // values below depend on each press being remembered.
        input->OnGasPressed();
        input->OnRightSteerPressed();
        input->OnBrakePressed();
        input->OnBackWheeliePressed();
    }
    std::vector<Input_Manager*> inputs;
    // Searching by the base type must also find the derived keyboard source; the count of two
    // confirms that the loops below cover both components.
    engine.scene().FindObjectsOfType(inputs);
    ASSERT_EQ(inputs.size(), 2u);
    // Half a second at 60 frames a second, the time the throttle needs to reach full.
    Frames(30);
    for (Input_Manager* input : inputs) {
        EXPECT_NEAR(input->VInput(), 1.0f, 1e-3f);
        EXPECT_FLOAT_EQ(input->HzInput(), 1.0f);
        EXPECT_FLOAT_EQ(input->FrontBreakInput(), 1.0f);
        EXPECT_FLOAT_EQ(input->WheelieInput(), -1.0f);
        input->OnGasReleased();
        input->OnRightSteerReleased();
        input->OnBrakeReleased();
        input->OnBackWheelieReleased();
    }
    Frames(30);
    for (Input_Manager* input : inputs) {
        // These comparisons are exact on purpose: a released control has to land on 0, not merely
        // come close to it.
        EXPECT_EQ(input->VInput(), 0.0f);
        EXPECT_EQ(input->HzInput(), 0.0f);
        EXPECT_EQ(input->FrontBreakInput(), 0.0f);
        EXPECT_EQ(input->WheelieInput(), 0.0f);
    }
}

TEST_F(InputManagerTest, AGamepadHoldsTheSourcesFirstKeys) {
    KeyboardInput& input = engine.scene().CreateGameObject("Input").AddComponent<KeyboardInput>();
    // The lists are changed while the source is off, and switching it on again hands them to the
    // gamepad. No frame runs in this test, so the bindings must be in place as soon as setEnabled
    // returns.
    input.setEnabled(false);
    // Only the first key of a list counts for the gamepad, so UpArrow is bound and W is not.
    input.gasKeys = {platform::KeyCode::UpArrow, platform::KeyCode::W};
    input.brakeKeys = {};
    input.setEnabled(true);
    const platform::GamepadBindings& pad = platform::Input::gamepadBindings();
    EXPECT_EQ(pad.accelerate, platform::KeyCode::UpArrow);
    // From here to the wheelie the expected keys are ones this test did not set, so they also pin
    // the defaults of the source.
    EXPECT_EQ(pad.reverse, platform::KeyCode::S);
    EXPECT_EQ(pad.steerLeft, platform::KeyCode::A);
    EXPECT_EQ(pad.steerRight, platform::KeyCode::D);
    EXPECT_EQ(pad.wheelie, platform::KeyCode::LeftShift);
    EXPECT_EQ(pad.handBrake, platform::KeyCode::None) << "an action without keys leaves its control unbound";
    EXPECT_EQ(pad.boost, platform::KeyCode::LeftAlt);
}

}  // namespace
