/*
 * Records the input of a running engine and checks that replaying the recorded text gives
 * components the same input, frame by frame. A script drives the input system, the recorder turns
 * what happens into script text, and a logging component writes down what it saw in each Update.
 * The logs of two runs can then be compared as plain strings, frame lengths included. The other
 * tests cover where a recording begins and ends, input that comes and goes within a frame, named
 * pointers and the longest length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InputScriptFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/scene/Behaviour.h"

using namespace platform;

namespace {

// Every frame's input as a component sees it, as one comparable line.
class InputLog : public Behaviour {
public:
    std::vector<std::string> frames;
    void Update() override {
        // The frame length leads the line, so a replay with the right keys but the wrong timing
        // also fails the comparison.
        std::string s = std::to_string(Time::unscaledDeltaTime()) + " |";
        // Each key adds 1 or 0 for held, then d and u for its edges: a key just pressed reads
        // "1d", one tapped within the frame "0du".
        for (KeyCode k : {KeyCode::W, KeyCode::Space, KeyCode::Mouse0})
            s += Input::GetKey(k) ? "1" : "0", s += Input::GetKeyDown(k) ? "d" : "", s += Input::GetKeyUp(k) ? "u" : "";
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            s += " t" + std::to_string(t.fingerId) + ":" + TouchPhaseName(t.phase) + "@" +
                 std::to_string(t.position.x) + "," + std::to_string(t.position.y);
        }
        const Vector2 m = Input::mousePosition();
        s += " m" + std::to_string(m.x) + "," + std::to_string(m.y) + " s" +
             std::to_string(Input::GetAxis(Input::kScrollWheelAxis));
        frames.push_back(s);
    }
};

class InputRecorderTest : public ::testing::Test {
protected:
    // Runs the script with frames of these lengths (repeating), recording; returns what the frames saw.
    std::vector<std::string> Run(const std::string& text, const std::vector<float>& lengths, int count,
                                 std::string* recorded = nullptr) {
        Engine engine;
        std::string error;
        auto script = InputScript::Parse(text, "test.input", error);
        EXPECT_TRUE(script) << error;
        // Copied out before the next statement moves the script into the input system.
        std::vector<InputEvent> times = script->frameTimes();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(*script)));
        ReplayHeader header;
        header.seed = 5;
        auto& recorder = engine.AddSystem(std::make_unique<InputRecorder>(header));
        InputLog& log = engine.scene().CreateGameObject("Log").AddComponent<InputLog>();
        std::size_t nextTime = 0;
        // Used for frames before the first dt line when no lengths are given.
        float dt = lengths.empty() ? 0.02f : lengths[0];
        for (int f = 0; f < count; ++f) {
            // With lengths given, they repeat: with five of them, frame 13 takes lengths[3].
            // Without them, dt keeps its last value until the script's next dt line, so "0 dt
            // 0.05" and "2 dt 0.025" give 0.05 for frames 0 and 1, then 0.025.
            if (!lengths.empty()) dt = lengths[std::size_t(f) % lengths.size()];
            while (nextTime < times.size() && times[nextTime].frame <= f) dt = times[nextTime++].seconds;
            engine.Frame(dt);
        }
        if (recorded) *recorded = recorder.text();
        // The log lives in the local engine's scene, so its lines are copied out before the engine
        // is destroyed.
        return log.frames;
    }
};

// The first run takes its frame lengths from the list, the second gets none and must find them in
// the recording. Equal logs therefore show that the dt lines bring back the timing as well as the
// events.
TEST_F(InputRecorderTest, ARecordedRunReplaysFrameForFrame) {
    const std::string live =
        "0 key_down W\n2 mouse_move 10.25 20.5\n3 key_down Mouse0\n4 key_up Mouse0\n4 touch_down 3 100 50\n"
        "5 touch_move 3 101.125 49\n6 touch_down 0 7 8\n7 touch_up 3\n8 touch_cancel 0\n8 scroll -0.5\n"
        "9 key_down Space\n9 key_up W\n11 key_up Space\n";
    // Frame lengths vary as a window's do.
    const std::vector<float> lengths = {0.0166f, 0.0171f, 0.0166f, 0.031f, 0.0166f};
    std::string recorded;
    const std::vector<std::string> seen = Run(live, lengths, 14, &recorded);
    EXPECT_NE(recorded.find("# seed: 5\n"), std::string::npos) << recorded;
    EXPECT_EQ(ReplayHeader::Read(recorded).seed, 5u);

    std::string again;
    EXPECT_EQ(Run(recorded, {}, 14, &again), seen) << recorded;
    // A replay recorded again is the same recording.
    EXPECT_EQ(again, recorded);
}

// Frames are numbered from the start of each recording, not from the start of the engine. The
// second one begins after four engine frames, so the script's key_up at frame 5 is written as
// frame 1.
TEST_F(InputRecorderTest, EachRecordingCountsItsOwnFramesAndEndsOnItsLast) {
    Engine engine;
    std::string error;
    engine.AddSystem(std::make_unique<InputSystem>(*InputScript::Parse("0 key_down W\n5 key_up W\n", "t", error)));
    ReplayHeader first;
    first.scene = "first";
    auto& recorder = engine.AddSystem(std::make_unique<InputRecorder>(first));
    for (int f = 0; f < 3; ++f) engine.Frame(0.02f);
    recorder.End();
    // 0.0199999996 is 0.02f written with nine significant digits, enough to read back the
    // identical float. The length did not change, yet the last frame gets its own dt line, which
    // tells a replay how long the recording is.
    EXPECT_EQ(recorder.text(), first.Text() + "0 dt 0.0199999996\n0 key_down W\n2 dt 0.0199999996\n");
    engine.Frame(0.02f);
    EXPECT_FALSE(recorder.recording());

    ReplayHeader second;
    second.scene = "second";
    recorder.Begin(second);
    for (int f = 0; f < 3; ++f) engine.Frame(0.02f);
    // The second End must leave the text as it is, without another closing line.
    recorder.End();
    recorder.End();
    // W is held from before: the new recording holds it from its own frame 0.
    EXPECT_EQ(recorder.text(), second.Text() + "0 dt 0.0199999996\n0 key_down W\n1 key_up W\n2 dt 0.0199999996\n");
}

// Comparing held states between frames would miss all of this: in frame 6 W goes up and down
// again, so it is held both before and after. The recording has to keep each transition and its
// order within the frame.
TEST_F(InputRecorderTest, PressesAndTapsWithinOneFrameAreKept) {
    // What a quick click or tap on a window does: down and up before the frame reads them.
    const std::string live =
        "2 key_down Mouse0\n2 key_up Mouse0\n3 touch_down 1 5 6\n3 touch_up 1\n4 key_down W\n6 key_up W\n"
        "6 key_down W\n8 key_up W\n";
    std::string recorded;
    const std::vector<std::string> seen = Run(live, {}, 10, &recorded);
    std::string error;
    // The recording must also obey the script's own rules, such as a touch_up coming after its
    // touch_down.
    ASSERT_TRUE(InputScript::Parse(recorded, "recorded.input", error)) << error << "\n" << recorded;
    EXPECT_EQ(Run(recorded, {}, 10), seen) << recorded;
}

// The scene has no objects with these names; the recorder writes down the name the script gave.
// Names come out quoted even where the script had none, so "click Select" becomes a quoted
// "Select", and a name with a space can be read back.
TEST_F(InputRecorderTest, ScriptedPointersAreRecordedByName) {
    std::string recorded;
    Run("1 pointer_down \"Gas Button\" 2\n3 pointer_up \"Gas Button\" 2\n4 click Select\n", {}, 6, &recorded);
    EXPECT_NE(recorded.find("1 pointer_down \"Gas Button\" 2\n3 pointer_up \"Gas Button\" 2\n4 click \"Select\"\n"),
              std::string::npos)
        << recorded;
}

TEST_F(InputRecorderTest, StopsAtTheLongestRecordingWithOneInfoLine) {
    // Capture surrounds the whole run, so the single line below also shows that the frames after
    // the limit do not repeat the message.
    Log::BeginCapture();
    std::string recorded;
    // 10 s frames: an hour is 360 of them; Space goes down after that and is not recorded.
    Run("0 key_down W\n400 key_down Space\n", {10.0f}, 420, &recorded);
    const std::vector<LogLine> lines = Log::EndCapture();
    EXPECT_EQ(recorded.find("Space"), std::string::npos);
    EXPECT_NE(recorded.find("0 key_down W"), std::string::npos);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "the ride's recording stops after frame 360: it is as long as a recording may be");
}

}  // namespace
