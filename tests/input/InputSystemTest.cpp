/*
 * Checks how scripted input turns into the state a component reads during Update. The tests hand
 * the engine a script, run some frames, and compare what a probe component noted in each of them.
 * Edges, touch phases, deltas and scroll belong to a single frame, which is why the probe copies
 * them as they pass instead of leaving them to be read at the end. One test feeds touches to Input
 * directly, and the last plays a second script over the engine's own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InputScriptFixture.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"

using namespace platform;

namespace {

struct KeySeen {
    bool held, down, up;
    bool operator==(const KeySeen&) const = default;
};

// What a component sees of the input in its Update, frame by frame.
class InputProbe : public Behaviour {
public:
    // Set it before the first frame; the probe notes this one key.
    KeyCode key = KeyCode::W;
    // This list and the two below gain one entry per Update, so the index is the frame number as
    // long as the probe is added before the first frame.
    std::vector<KeySeen> keys;
    std::vector<std::vector<Touch>> touches;
    std::vector<float> scroll;
    void Update() override {
        keys.push_back({Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)});
        std::vector<Touch> now;
        for (int i = 0; i < Input::touchCount(); ++i) now.push_back(Input::GetTouch(i));
        touches.push_back(now);
        scroll.push_back(Input::GetAxis(Input::kScrollWheelAxis));
    }
};

class InputSystemTest : public InputScriptFixture {
protected:
    InputProbe& AddProbe() { return engine.scene().CreateGameObject("Probe").AddComponent<InputProbe>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// The five entries are frames 0 to 4. In the frame of the key_up the key already counts as not
// held, so held and up are never true together here.
TEST_F(InputSystemTest, AKeyIsPressedOnlyInItsFirstFrameAndReleasedOnlyInItsLast) {
    UseScript("1 key_down W\n3 key_up W\n");
    InputProbe& probe = AddProbe();
    Frames(5);
    const std::vector<KeySeen> expected = {
        {false, false, false}, {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(probe.keys, expected);
}

TEST_F(InputSystemTest, DownAndUpInOneFrameShowBothTransitionsButNoHold) {
    UseScript("0 key_down Space\n0 key_up Space\n");
    InputProbe& probe = AddProbe();
    probe.key = KeyCode::Space;
    Frames(2);
    EXPECT_EQ(probe.keys[0], (KeySeen{false, true, true}));
    EXPECT_EQ(probe.keys[1], (KeySeen{false, false, false}));
}

// Mouse buttons go through the same key events, so Mouse1 is what GetMouseButton(1) reads. A
// script's mouse position is taken as it is: (12, 34) stays (12, 34), without the flip that SDL's
// window pixels need.
TEST_F(InputSystemTest, MouseButtonsAreTheirKeyCodesAndNoneIsNeverHeld) {
    UseScript("0 key_down Mouse1\n0 mouse_move 12 34\n");
    AddProbe();
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_EQ(Input::mousePosition(), Vector2(12, 34));
}

// A delta is measured from where the finger stood when the frame began. In frame 1 it goes from
// (100, 100) through (110, 105) to (115, 100), so the delta is (15, 0) and the detour in y leaves
// no trace.
TEST_F(InputSystemTest, TouchesGoThroughTheirPhasesWithPerFrameDeltas) {
    UseScript(
        "0 touch_down 0 100 100\n"
        "1 touch_move 0 110 105\n"
        "1 touch_move 0 115 100\n"  // two moves in a frame: one delta from where the frame began
        "3 touch_down 1 50 50\n"
        "3 touch_move 1 55 50\n"  // moved in the frame it began: still Began
        "4 touch_up 0\n"
        "5 touch_cancel 1\n");
    InputProbe& probe = AddProbe();
    Frames(7);
    // Indexes the probe's lists by frame and then by place in the touch list, not by finger id.
    // Finger 1 is at place 1 in frame 3 but at place 0 in frame 5, once finger 0 has gone.
    auto phase = [&](int frame, int i) { return probe.touches[frame][i].phase; };
    ASSERT_EQ(probe.touches[0].size(), 1u);
    EXPECT_EQ(phase(0, 0), TouchPhase::Began);
    EXPECT_EQ(probe.touches[0][0].deltaPosition, Vector2::zero());
    EXPECT_EQ(phase(1, 0), TouchPhase::Moved);
    EXPECT_EQ(probe.touches[1][0].position, Vector2(115, 100));
    EXPECT_EQ(probe.touches[1][0].deltaPosition, Vector2(15, 0));
    EXPECT_EQ(phase(2, 0), TouchPhase::Stationary);
    EXPECT_EQ(probe.touches[2][0].deltaPosition, Vector2::zero());
    ASSERT_EQ(probe.touches[3].size(), 2u);  // in the order the fingers went down
    EXPECT_EQ(probe.touches[3][1].fingerId, 1);
    EXPECT_EQ(phase(3, 1), TouchPhase::Began);
    EXPECT_EQ(probe.touches[3][1].position, Vector2(55, 50));
    EXPECT_EQ(phase(4, 0), TouchPhase::Ended);
    EXPECT_EQ(probe.touches[4][0].position, Vector2(115, 100));
    ASSERT_EQ(probe.touches[5].size(), 1u);  // the ended touch has gone
    EXPECT_EQ(probe.touches[5][0].fingerId, 1);
    EXPECT_EQ(phase(5, 0), TouchPhase::Canceled);
    EXPECT_TRUE(probe.touches[6].empty());
}

// For one frame the same finger id appears twice: the ended touch comes first, then the new one.
// The lift must not be overwritten by the new touch, or a component would never see the first one
// end. The old entry is gone a frame later.
TEST_F(InputSystemTest, AFingerThatLiftsAndTouchesAgainInOneFrameShowsBothTouches) {
    UseScript("0 touch_down 2 1 1\n1 touch_up 2\n1 touch_down 2 9 9\n3 touch_move 2 10 9\n");
    InputProbe& probe = AddProbe();
    Frames(4);
    ASSERT_EQ(probe.touches[1].size(), 2u);
    EXPECT_EQ(probe.touches[1][0].phase, TouchPhase::Ended);
    EXPECT_EQ(probe.touches[1][1].phase, TouchPhase::Began);
    ASSERT_EQ(probe.touches[2].size(), 1u);
    EXPECT_EQ(probe.touches[2][0].phase, TouchPhase::Stationary);
    EXPECT_EQ(probe.touches[3][0].phase, TouchPhase::Moved);
    EXPECT_EQ(probe.touches[3][0].deltaPosition, Vector2(1, 0));
}

// Two scrolls in one frame add up, 0.25 + 0.5 = 0.75. These values are exact in binary, so the
// floats can be compared directly.
TEST_F(InputSystemTest, TheScrollWheelMovesForOneFrameAndOtherAxesReadZero) {
    UseScript("1 scroll 0.25\n1 scroll 0.5\n");
    InputProbe& probe = AddProbe();
    Frames(3);
    EXPECT_EQ(probe.scroll, (std::vector<float>{0.0f, 0.75f, 0.0f}));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

// Input is static state shared by all the tests in the program, so this one, which has no engine,
// resets it before and after. Each refusal returns false and leaves the touch count as it was.
TEST(InputTest, TouchFeedRefusesFingersInTheWrongStateAndBeyondTheSlots) {
    Input::Reset();
    EXPECT_FALSE(Input::TouchMove(0, {1, 1}));
    EXPECT_FALSE(Input::TouchUp(0));
    for (int f = 0; f < Input::kMaxTouches; ++f) EXPECT_TRUE(Input::TouchDown(f, {0, 0}));
    EXPECT_FALSE(Input::TouchDown(0, {0, 0}));   // already down
    EXPECT_FALSE(Input::TouchDown(42, {0, 0}));  // no slot left
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    Input::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace

namespace {

// When the text does not parse, this marks the test as failed and returns an empty script, so the
// caller still has something to play.
InputScript Script(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, "played.input", error);
    EXPECT_TRUE(script) << error;
    return script ? std::move(*script) : InputScript();
}

}  // namespace

// The engine runs one frame of its own script before the other is played, so frames 0 to 3 of the
// played script are entries 1 to 4 of the probe. Its key_down at frame 1 is therefore found in
// keys[2] and its key_up at frame 3 in keys[4].
TEST_F(InputSystemTest, APlayedScriptStandsInForTheRunsOwnFromTheNextFrameUntilStopped) {
    // The run's own script holds A throughout and presses W while the played one runs.
    UseScript("0 key_down A\n2 key_down W\n5 key_up A\n");
    auto* input = engine.GetSystem<InputSystem>();
    InputProbe& probe = AddProbe();
    probe.key = KeyCode::Space;
    Frame();
    input->Play(Script("0 dt 0.05\n1 key_down Space\n2 dt 0.025\n3 key_up Space\n"));
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "the input state is cleared when the playing begins";
    std::vector<float> times;
    for (int i = 0; i < 4; ++i) {
        // Asked before Frame, because it gives the length of the frame about to run. The 0.02
        // passed in gives way to the script's dt, which holds until the next one: 0.05 for frames
        // 0 and 1, then 0.025 for 2 and 3.
        times.push_back(input->FrameTime(0.02f));
        Frame();
        EXPECT_FALSE(Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::A)) << "frame " << i;
    }
    EXPECT_EQ(times, (std::vector<float>{0.05f, 0.05f, 0.025f, 0.025f}));
    EXPECT_EQ(probe.keys[2], (KeySeen{true, true, false}));
    EXPECT_EQ(probe.keys[4], (KeySeen{false, false, true}));
    EXPECT_TRUE(input->playedOut());
    input->RequestStop();
    EXPECT_TRUE(input->stopRequested());
    // RequestStop alone leaves the script playing; this call ends it and clears the request.
    input->Stop();
    EXPECT_FALSE(input->playing());
    EXPECT_FALSE(input->stopRequested());
    // Back to the run's own script where it stands (its frame 5), its skipped events not replayed.
    EXPECT_FLOAT_EQ(input->FrameTime(0.02f), 0.02f);
    // The run's script kept counting while the other played, so its key_down of W at frame 2 has
    // passed and W stays up.
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // A stop asked while nothing plays is no stop.
    input->RequestStop();
    EXPECT_FALSE(input->stopRequested());
}
