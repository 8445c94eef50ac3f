/*
 * Checks the way from SDL's event queue to the game's input state. The pump tests push hand-made
 * SDL events, run an engine frame so that the pump drains the queue, and then read the result
 * through the static Input calls. Nothing reaches Input before that frame, so the order is push,
 * Frame, check, and events pushed together are seen as one frame. The last test puts a played
 * script in place of the devices, and a separate table test covers the mapping from scancodes to
 * key codes.
 */
#include "platform/input/EventPump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/SdlKeys.h"
#include "tests/input/EventPumpFixture.h"

using namespace platform;

namespace {

// Scancodes name a key's position, not the letter printed on it, so the mapping does not depend on
// the user's keyboard layout. SDL numbers 0 after 9, both in the digit row and on the keypad,
// which is why the table tests 0 apart from 1 and 9.
TEST(SdlKeysTest, KeysGoByTheirPlaceOnAUsKeyboard) {
    struct Case {
        // An int rather than SDL_Scancode, so that the table can hold -1, which is no scancode at
        // all.
        int scancode;
        KeyCode key;
    };
    // The last three rows must all give None: a real key without a key code here, a value below
    // the range, and SDL_NUM_SCANCODES, which is one past the last valid index.
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
        {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_APPLICATION, KeyCode::None},
        {-1, KeyCode::None},
        {SDL_NUM_SCANCODES, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlKeys::FromScancode(c.scancode), c.key) << "scancode " << c.scancode;
}

using EventPumpTest = EventPumpFixture;

// Four frames cover press, repeat, release and tap. The repeat must not raise a second down edge,
// so frame 1 is held without down. The tap in frame 3 ends released, yet both edges must show, or
// a quick press between two frames would be lost.
TEST_F(EventPumpTest, KeysAreHeldPressedAndReleasedAndRepeatsAreIgnored) {
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    // Reads the state as it stands after the latest Frame, so it has to be called once per frame,
    // before the next one replaces the edges.
    auto seen = [] {
        return Seen{Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::W), Input::GetKeyUp(KeyCode::W)};
    };
    std::vector<Seen> frames;
    Key(SDL_SCANCODE_W, true);
    Frame();
    frames.push_back(seen());
    Key(SDL_SCANCODE_W, true, true);  // the system repeating the held key
    Frame();
    frames.push_back(seen());
    Key(SDL_SCANCODE_W, false);
    Frame();
    frames.push_back(seen());
    Key(SDL_SCANCODE_W, true);  // a tap between two frames
    Key(SDL_SCANCODE_W, false);
    Frame();
    frames.push_back(seen());
    const std::vector<Seen> expected = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, true, true}};
    EXPECT_EQ(frames, expected);
}

// SDL counts y downwards from the top and Input counts upwards from the bottom, so on a 600 pixel
// high screen y becomes 599 - y: 0 gives 599 and 599 gives 0. Button events carry a position too,
// which is why the mouse ends at x 120 and not at the 100 of the earlier move.
TEST_F(EventPumpTest, MouseButtonsPositionFromTheBottomLeftAndTheScrollWheel) {
    MouseMove(100, 50);
    MouseButton(SDL_BUTTON_RIGHT, true, 120, 0);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    Push(wheel);
    // A flipped wheel reports its amount with the sign reversed, so this 0.5 counts as -0.5 and
    // the frame's sum is 2.0 - 0.5 = 1.5. The whole-number y is still 2 in this event, so a sum
    // built on y instead of preciseY would come out differently.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = 0.5f;
    Push(wheel);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(120, 599)) << "the top row of pixels is y 599";
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kScrollWheelAxis), 1.5f);

    MouseButton(SDL_BUTTON_RIGHT, false, 0, 599);
    MouseButton(SDL_BUTTON_MIDDLE, true, 0, 599);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::GetAxis(Input::kScrollWheelAxis), 0.0f) << "the wheel rests in a frame without notches";
}

// SDL's finger ids can be any number, while the game sees small ids counted from 0. A position is
// scaled by the screen and then flipped: (0.25, 0.5) gives x 200 and y 599 - 300 = 299.
TEST_F(EventPumpTest, FingersTakeTheSmallestFreeIdAndReportTheirMoves) {
    Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 502, 0.75f, 0.0f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 299));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(600, 599));

    // 0.3125 of 800 is 250, so the finger has moved 50 pixels from 200. The lifted finger is still
    // listed in this frame, as Ended, so that a component can react to it.
    Finger(SDL_FINGERMOTION, 501, 0.3125f, 0.5f);
    Finger(SDL_FINGERUP, 502, 0.75f, 0.0f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    // At 1.0 the scaled point would be (800, 600), one past the last pixel each way. It is held to
    // (799, 599) before the flip, which gives (799, 0).
    Finger(SDL_FINGERDOWN, 503, 1.0f, 1.0f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "the lifted finger's id is free again";
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(799, 0)) << "the far corner stays on the screen";
}

// The button is released before the option is switched on, so the touch that follows comes from a
// fresh press. From then on one press feeds both the mouse button and a touch, which goes through
// its phases like a finger: a move from x 10 to x 30 gives a delta of 20.
TEST_F(EventPumpTest, TheMouseStandsInForOneFingerOnlyWhenAsked) {
    MouseButton(SDL_BUTTON_LEFT, true, 10, 10);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    MouseButton(SDL_BUTTON_LEFT, false, 10, 10);
    Frame();

    pump->setMouseAsTouch(true);
    MouseButton(SDL_BUTTON_LEFT, true, 10, 10);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 589));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "and is still a mouse";
    MouseMove(30, 10);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    MouseButton(SDL_BUTTON_LEFT, false, 30, 10);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is listed for one frame; it takes this further frame for the count to drop
    // to 0.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// SDL can send a mouse event for a touch as well, marked with SDL_TOUCH_MOUSEID. The pump must
// drop it with the option on or off, otherwise one tap would count as two touches or also press
// button 0.
TEST_F(EventPumpTest, ATouchIsOneFingerNotAlsoTheMouseSdlMakesOfIt) {
    for (const bool mouseAsTouch : {false, true}) {
        pump->setMouseAsTouch(mouseAsTouch);
        Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
        MouseButton(SDL_BUTTON_LEFT, true, 200, 300, SDL_TOUCH_MOUSEID);
        Frame();
        EXPECT_EQ(Input::touchCount(), 1) << mouseAsTouch;
        EXPECT_FALSE(Input::GetMouseButton(0)) << "a button under the finger would be pressed twice";
        Finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
        MouseButton(SDL_BUTTON_LEFT, false, 200, 300, SDL_TOUCH_MOUSEID);
        // The first frame shows the finger as ended and the second clears it, so the next round
        // starts without touches.
        Frame();
        Frame();
    }
}

// Once focus is gone, the releases may never arrive, and whatever was held would stay stuck. Keys
// therefore get a normal up edge, while the finger is Canceled rather than Ended, so that it is
// not taken for a finished tap.
TEST_F(EventPumpTest, LosingFocusLetsGoOfKeysButtonsAndFingers) {
    Key(SDL_SCANCODE_D, true);
    MouseButton(SDL_BUTTON_LEFT, true, 5, 5);
    Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Key(SDL_SCANCODE_D, false);  // the late key-up changes nothing
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
}

// The handler's result decides what happens next: true keeps the event from Input, false lets it
// through. F11 is thus seen by the handler but never held, while W reaches both.
TEST_F(EventPumpTest, TheWindowSeesEveryEventFirstAndMayConsumeIt) {
    std::vector<Uint32> seen;
    pump->SetWindowHandler([&seen](const SDL_Event& e) {
        seen.push_back(e.type);
        return e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11;  // say, full screen
    });
    Key(SDL_SCANCODE_F11, true);
    Key(SDL_SCANCODE_W, true);
    MouseMove(1, 1);
    Frame();
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN, SDL_MOUSEMOTION}));
    EXPECT_FALSE(Input::GetKey(KeyCode::F11));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(EventPumpTest, ClosingTheWindowQuitsTheGame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace

namespace {

// While a script plays, a device event can do no more than ask for a stop. Fresh presses of a key,
// button or finger ask for it; moves, repeats and releases do not, so a nudged mouse or a key let
// go late does not end the replay.
TEST_F(EventPumpTest, WhileAReplayPlaysTheDevicesFeedNothingAndAPressAsksItToStop) {
    auto* input = engine.GetSystem<InputSystem>();
    std::string error;
    input->Play(*InputScript::Parse("0 key_down W\n", "played.input", error));
    struct Case {
        const char* what;
        std::function<void()> push;
        bool stops;
    };
    const std::vector<Case> cases = {
        {"a mouse move", [] { MouseMove(10, 10); }, false},
        {"a held key's repeat", [] { Key(SDL_SCANCODE_A, true, true); }, false},
        {"a key up", [] { Key(SDL_SCANCODE_A, false); }, false},
        {"Escape", [] { Key(SDL_SCANCODE_ESCAPE, true); }, true},
        {"a click", [] { MouseButton(SDL_BUTTON_LEFT, true, 10, 10); }, true},
        {"a tap", [] { Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f); }, true},
    };
    // The request is only recorded, so W stays held until Stop is called. Stopping and playing
    // again after each case clears the request and presses W anew from frame 0, which keeps the
    // cases independent.
    for (const Case& c : cases) {
        c.push();
        Frame();
        EXPECT_EQ(input->stopRequested(), c.stops) << c.what;
        EXPECT_TRUE(Input::GetKey(KeyCode::W)) << c.what << ": the played key stays held";
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape) || Input::GetKey(KeyCode::Mouse0)) << c.what;
        EXPECT_EQ(Input::touchCount(), 0) << c.what;
        input->Stop();
        input->Play(*InputScript::Parse("0 key_down W\n", "played.input", error));
    }
    input->Stop();
    Key(SDL_SCANCODE_A, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A)) << "the devices feed the input again once it stops";
}

}  // namespace
