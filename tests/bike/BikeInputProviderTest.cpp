// Keys and on-screen hold buttons to the bike's six control values.

#include "bike/UiButton_Kstl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;
using Kestrel::UiButton_Kstl;

namespace {

using Values = std::array<float, 6>;

// The order here is the meaning of every Values array in these tests: 0 accelerate, 1 reverse, 2
// hand brake, 3 steer left, 4 steer right, 5 wheelie. KeyCase::slot and the literal rows below
// index into it, so a change of order has to be made in Received and in those rows too.
Values Provided(const Kestrel::BikeInputProvider& p) {
    return {p.accelerateValue(),   p.reverseValue(),       p.handBrakeValue(),
            p.steeringLeftValue(), p.steeringRightValue(), p.wheelieValue()};
}
// Reads the same six values from the controller's side, in the order of Provided, so one expected
// array can be compared with both. A mismatch between the two means a value got lost between the
// provider and the bike.
Values Received(const Kestrel::KestrelBikeController& b) {
    const auto& i = b.bikeInput;
    return {i.Accelerate, i.Reverse, i.HandBrake, i.SteeringLeft, i.SteeringRight, i.Wheelie};
}

class BikeInputProviderTest : public KestrelScenario {
protected:
    void SetUp() override {
        KestrelScenario::SetUp();
        Ground(engine.scene(), "Ground");
        Bike();
        GameObject& go = engine.scene().CreateGameObject("Canvas");
        go.AddComponent<platform::Canvas>();  // designed for 1280 x 720, the headless screen
        canvas = &go;
    }
    // The input script, then the user interface that turns pointers into button presses.
    void Controls(const std::string& script) {
        KestrelScenario::Controls(script);
        engine.AddSystem(std::make_unique<platform::UiSystem>());
    }
    // A 200 x 150 hold button with its bottom-left corner at (x, y).
    UiButton_Kstl& Button(const char* name, float x = 0, float y = 0) {
        GameObject& go = engine.scene().CreateGameObject(name, &canvas->transform());
        auto& rect = go.AddComponent<platform::UiRect>();
        // With anchors and pivot all at zero, anchoredPosition runs from the canvas's bottom-left
        // corner to the button's own. Button("AccelerateButton", 1060, 20) therefore covers x 1060
        // to 1260 and y 20 to 170, and the touch positions in the scripts are chosen against such
        // ranges.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {200, 150};
        go.AddComponent<platform::Image>();
        return go.AddComponent<UiButton_Kstl>();
    }
    GameObject* canvas = nullptr;
};

struct KeyCase {
    const char* key;
    // Index into Values of the one control that the key drives.
    int slot;
};

class DefaultKeysTest : public BikeInputProviderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DefaultKeysTest, EachDefaultKeyDrivesItsValueWhileHeld) {
    const KeyCase c = GetParam();
    // The number at the start of a script line is the frame it acts on, counted from 0. The key
    // goes down on frame 1 and up on frame 3, so frame 0 shows the idle state and frames 1 and 2
    // show the key held.
    Controls(std::string("1 key_down ") + c.key + "\n3 key_up " + c.key + "\n");
    Values expected{};
    Frame();
    EXPECT_EQ(Provided(*rig.input), expected);
    Frame();
    // The other five slots stay zero in expected, so a key that also moved a second control would
    // fail here.
    expected[c.slot] = 1.0f;
    EXPECT_EQ(Provided(*rig.input), expected);
    EXPECT_EQ(Received(bike()), expected);
    // Runs frame 2, still held, and frame 3, where the release takes effect within the same frame.
    Frames(2);
    EXPECT_EQ(Provided(*rig.input), Values{});
    EXPECT_EQ(Received(bike()), Values{});
}

// The key's name doubles as the test's name, so it has to be unique in the table and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, DefaultKeysTest,
                         ::testing::Values(KeyCase{"W", 0}, KeyCase{"S", 1}, KeyCase{"Space", 2}, KeyCase{"A", 3},
                                           KeyCase{"D", 4}, KeyCase{"LeftShift", 5}),
                         [](const auto& test) { return std::string(test.param.key); });

TEST_F(BikeInputProviderTest, FingersHeldOnTwoOnScreenButtonsDriveTheBike) {
    // The three buttons leave gaps between them: left covers x 20 to 220, right 240 to 440 and
    // accelerate 1060 to 1260. Finger 0 at (1150, 90) lands on accelerate and finger 1 at (330,
    // 100) on steer right. Steer left is never touched, so slot 3 stays zero throughout.
    rig.input->AccelerateButton = &Button("AccelerateButton", 1060, 20);
    rig.input->SteeringRightButton = &Button("SteeringRightButton", 240, 20);
    rig.input->SteeringLeftButton = &Button("SteeringLeftButton", 20, 20);
    Controls(
        "0 touch_down 0 1150 90\n1 touch_down 1 330 100\n3 touch_up 1\n4 touch_move 0 1100 600\n"
        "5 touch_up 0\n");
    // Sliding off a button does not release it (frame 4): lifting the finger does.
    const Values expected[] = {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 1, 0},
                               {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    // Row f is what script frame f must give. The move to (1100, 600) on frame 4 is far above the
    // button's top edge at y 170, yet row 4 still accelerates.
    for (std::size_t f = 0; f < std::size(expected); ++f) {
        Frame();
        EXPECT_EQ(Provided(*rig.input), expected[f]) << "frame " << f;
        EXPECT_EQ(Received(bike()), expected[f]) << "frame " << f;
    }
}

TEST_F(BikeInputProviderTest, ButtonsAndKeysCombine) {
    rig.input->AccelerateButton = &Button("AccelerateButton");
    rig.input->SteeringRightButton = &Button("SteeringRightButton", 300);
    // Key A goes down on frame 0 and never comes up, so slot 3 stays 1 to the end. From frame 1
    // both steering values are 1 together: the provider passes opposite directions on side by side
    // and does not cancel them.
    Controls(
        "0 pointer_down AccelerateButton\n0 key_down A\n1 pointer_down SteeringRightButton 2\n"
        "2 pointer_up AccelerateButton\n");
    Frame();
    EXPECT_EQ(Provided(*rig.input), (Values{1, 0, 0, 1, 0, 0}));
    Frame();
    EXPECT_EQ(Provided(*rig.input), (Values{1, 0, 0, 1, 1, 0}));
    Frame();
    EXPECT_EQ(Provided(*rig.input), (Values{0, 0, 0, 1, 1, 0}));
}

TEST_F(BikeInputProviderTest, TwoFingersOnOneButtonReleaseItWhenEitherLifts) {
    UiButton_Kstl& accelerate = Button("AccelerateButton");
    rig.input->AccelerateButton = &accelerate;
    int downs = 0, ups = 0;
    accelerate.onButtonDown.AddListener([&] { ++downs; });
    accelerate.onButtonUp.AddListener([&] { ++ups; });
    Controls(
        "0 pointer_down AccelerateButton 1\n1 pointer_down AccelerateButton 2\n2 pointer_up AccelerateButton 1\n"
        "3 pointer_up AccelerateButton 2\n");
    Frames(2);
    // Both pointers are down by now, the first since frame 0 and the second since frame 1.
    EXPECT_TRUE(accelerate.isPressed);
    Frame();
    // Pointer 2 is still down on frame 2, but the lift of pointer 1 has already cleared the flag,
    // and the throttle drops with it.
    EXPECT_FALSE(accelerate.isPressed) << "one flag, not a count";
    EXPECT_EQ(rig.input->accelerateValue(), 0.0f);
    Frame();
    // The events, unlike the flag, come once per pointer: the second lift still raises onButtonUp
    // although the button already counted as released.
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

TEST_F(BikeInputProviderTest, KeysCanBeRebound) {
    rig.input->AccelerateKey = KeyCode::UpArrow;
    // The old key goes down a frame before the new one, so frame 0 shows that W has lost its
    // effect before UpArrow could hide it.
    Controls("0 key_down W\n1 key_down UpArrow\n");
    Frame();
    EXPECT_EQ(rig.input->accelerateValue(), 0.0f);
    Frame();
    EXPECT_EQ(rig.input->accelerateValue(), 1.0f);
}

TEST_F(BikeInputProviderTest, AGamepadHoldsTheKeysTheEnabledBikeIsBoundTo) {
    // The keys are changed while the provider is disabled, and enabling it is what hands them to
    // the gamepad bindings. No frame runs in between, so the bindings must be up to date as soon
    // as setEnabled(true) returns.
    rig.input->setEnabled(false);
    rig.input->AccelerateKey = KeyCode::UpArrow;
    rig.input->SteeringLeftKey = KeyCode::LeftArrow;
    rig.input->WheelieKey = KeyCode::None;
    rig.input->setEnabled(true);
    const GamepadBindings& pad = Input::gamepadBindings();
    EXPECT_EQ(pad.accelerate, KeyCode::UpArrow);
    EXPECT_EQ(pad.steerLeft, KeyCode::LeftArrow);
    // ReverseKey was not touched, so its default is handed over along with the rebound keys.
    EXPECT_EQ(pad.reverse, KeyCode::S);
    EXPECT_EQ(pad.wheelie, KeyCode::None) << "an unbound command holds nothing";
    EXPECT_EQ(pad.switchCamera, KeyCode::C) << "commands of other components keep their keys";
}

}  // namespace
