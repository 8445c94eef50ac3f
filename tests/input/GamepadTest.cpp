/*
 * Drives a virtual SDL joystick and checks which keyboard keys the pump holds down for it, since
 * the game reads a gamepad as keys. Plug must come first in a test, as it attaches the device,
 * rests its triggers and runs a frame for the pump to find it. After that, a change to an axis or
 * button shows in Input once a frame has run.
 */
#include "platform/input/Gamepad.h"

#include <gtest/gtest.h>

#include "tests/input/EventPumpFixture.h"

using namespace platform;

namespace {

// A controller plugged in as SDL's virtual joystick, which SDL maps as a game controller.
class GamepadTest : public EventPumpFixture {
protected:
    void Plug() {
        // One axis and one button for each of SDL's controller controls, and no hats, so SDL's
        // control numbers can be used directly as joystick indices.
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr);
        // A virtual axis starts at its middle, which for a trigger is half pressed.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1.0f);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1.0f);
        Frame();
    }
    // Does nothing when no joystick is open, so a test may unplug it and TearDown can still call
    // this. The frame at the end lets the pump handle the removal.
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
        Frame();
    }
    // Unplugs even after a failed test, because the virtual device lives in SDL and not in the
    // fixture, and would otherwise still be there for the next test.
    void TearDown() override {
        Unplug();
        EventPumpFixture::TearDown();
    }
    // -1..1 of the axis's raw range (a trigger reads 0 at -1 and full at 1).
    void Axis(SDL_GameControllerAxis axis, float v) {
        // The raw range is lopsided, from -32768 to 32767, so each side has its own factor.
        // Scaling 1.0 by 32768 would not fit in a Sint16.
        SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(v < 0 ? v * 32768.0f : v * 32767.0f));
    }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, ControlsHoldTheBikesKeys) {
    Plug();
    ASSERT_EQ(pump->gamepadCount(), 1);
    // An axis moved to `on` and back to `off`, or else a button pressed and let go.
    struct Case {
        const char* control;
        int axis, button;
        float on, off;
        KeyCode key;
    };
    // Marks the unused one of axis and button. Zero would not do, because the left stick's x axis
    // and the A button are both number 0.
    constexpr int kNone = -1;
    // A trigger is let go at -1 and a stick at 0. Several controls share a key, such as stick left
    // and d-pad left, so each is released before the next is tried; otherwise a key still held
    // would hide a dead control.
    const Case cases[] = {
        {"right trigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kNone, 1.0f, -1.0f, KeyCode::W},
        {"left trigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, kNone, 1.0f, -1.0f, KeyCode::S},
        {"stick left", SDL_CONTROLLER_AXIS_LEFTX, kNone, -0.9f, 0.0f, KeyCode::A},
        {"stick right", SDL_CONTROLLER_AXIS_LEFTX, kNone, 0.9f, 0.0f, KeyCode::D},
        {"d-pad left", kNone, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, KeyCode::A},
        {"d-pad right", kNone, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, KeyCode::D},
        {"d-pad up", kNone, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, KeyCode::W},
        {"A", kNone, SDL_CONTROLLER_BUTTON_A, 0, 0, KeyCode::Space},
        {"X", kNone, SDL_CONTROLLER_BUTTON_X, 0, 0, KeyCode::Space},
        {"Y", kNone, SDL_CONTROLLER_BUTTON_Y, 0, 0, KeyCode::LeftShift},
        {"B", kNone, SDL_CONTROLLER_BUTTON_B, 0, 0, KeyCode::C},
        {"right shoulder", kNone, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, 0, KeyCode::LeftAlt},
    };
    auto press = [this](const Case& c, bool on) {
        if (c.axis != kNone)
            Axis(SDL_GameControllerAxis(c.axis), on ? c.on : c.off);
        else
            Button(SDL_GameControllerButton(c.button), on);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        press(c, true);
        Frame();
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        press(c, false);
        Frame();
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(GamepadTest, TheStickHoldsFromHalfwayAndLetsGoOnlyNearTheMiddle) {
    Plug();
    // The key goes down somewhere above 0.45 and comes up somewhere between 0.4 and 0.2. The value
    // 0.4 therefore appears twice with different answers, and a stick trembling around one
    // threshold cannot make the key flicker.
    const float travel[] = {0.4f, 0.6f, 0.4f, 0.2f, 0.45f};
    const bool held[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        Axis(SDL_CONTROLLER_AXIS_LEFTX, -travel[i]);
        Frame();
        EXPECT_EQ(Input::GetKey(KeyCode::A), held[i]) << "stick at " << -travel[i];
    }
}

// The key counts as held while either source holds it. The keyboard lets go first, then the
// trigger disappears with its device while still fully pressed.
TEST_F(GamepadTest, KeyboardAndGamepadHoldAKeyTogetherAndUnpluggingLetsGo) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Key(SDL_SCANCODE_W, true);
    Frame();
    Key(SDL_SCANCODE_W, false);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W)) << "the trigger still holds it";
    Unplug();
    EXPECT_EQ(pump->gamepadCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(GamepadTest, ARebindingMovesTheHeldKey) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frame();
    GamepadBindings arrows;
    arrows.accelerate = KeyCode::UpArrow;
    Input::setGamepadBindings(arrows);
    // The trigger has not moved since the bindings changed, so the switch from W to UpArrow must
    // come from the new bindings alone, without a fresh axis event.
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
}

}  // namespace
