/*
 * Checks the parser for input scripts, which turns lines of "frame event arguments" into a
 * timeline or into one error naming the file and line. Events come out sorted by frame, dt lines
 * go into a list of their own, and leading comments fill a header. A table pairs each kind of
 * malformed line with its exact message, so changing a message in the parser means changing it
 * here too.
 */
#include <gtest/gtest.h>

#include <utility>

#include <string>

#include "platform/input/InputScript.h"

using namespace platform;

namespace {

// Gives "(parsed)" when the text is accepted, so a script that should have been refused shows up
// clearly in the failure and cannot be mistaken for an empty error.
std::string ErrorOf(const std::string& text) {
    std::string error;
    const auto script = InputScript::Parse(text, "run.input", error);
    return script ? std::string("(parsed)") : error;
}

// The key_up at frame 120 stands first in the text and must come out last, while the two events of
// frame 31 keep the order they were written in. The pointer goes down on one object and up on
// another: what pairs the two is the id 2, not the name.
TEST(InputScriptTest, ReadsEveryEventSortedByFrameInFileOrderWithinAFrame) {
    const std::string text =
        "# frame event args\n"
        "120  key_up W\n"
        "0    key_down W   # throttle\n"
        "\n"
        "30   touch_down 0 200 150\n"
        "31   touch_move 0 210.5 -4\n"
        "31   touch_up 0\n"
        "32   touch_down 3 1 2\n"
        "33   touch_cancel 3\n"
        "40   mouse_move 320 240\n"
        "41   scroll -0.5\n"
        "50   pointer_down \"Main Button\" 2\n"
        "90   pointer_up Canvas/Accelerate 2\n"
        "95   click SelectButton\n";
    std::string error;
    const auto script = InputScript::Parse(text, "run.input", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[0].frame, 0);
    EXPECT_EQ(e[0].type, InputEventType::KeyDown);
    EXPECT_EQ(e[0].key, KeyCode::W);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[2].type, InputEventType::TouchMove);
    EXPECT_EQ(e[2].position, Vector2(210.5f, -4.0f));
    EXPECT_EQ(e[3].type, InputEventType::TouchUp);  // same frame as the move, after it
    EXPECT_EQ(e[4].id, 3);
    EXPECT_EQ(e[7].type, InputEventType::Scroll);
    // A scroll amount has no field of its own; it is kept in position.x.
    EXPECT_FLOAT_EQ(e[7].position.x, -0.5f);
    EXPECT_EQ(e[8].target, "Main Button");
    EXPECT_EQ(e[8].id, 2);
    EXPECT_EQ(e[9].target, "Canvas/Accelerate");
    EXPECT_EQ(e[10].type, InputEventType::Click);
    EXPECT_EQ(e[10].id, -1);  // the mouse
    EXPECT_EQ(e[11].type, InputEventType::KeyUp);
    EXPECT_EQ(e[11].frame, 120);
}

// An empty timeline is a success and must stay distinct from a failed parse, which returns no
// script at all.
TEST(InputScriptTest, EmptyAndCommentOnlyTextIsAnEmptyTimeline) {
    std::string error;
    const auto script = InputScript::Parse("# nothing\n\n   \n", "run.input", error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->events().empty());
}

struct Malformed {
    const char* text;
    const char* error;
};

class MalformedScriptTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedScriptTest, GivesFileLineAndTheFault) { EXPECT_EQ(ErrorOf(GetParam().text), GetParam().error); }

// The rows go from the frame number to the event name, the argument count, the values and last the
// order of events. Argument counts leave out the frame and the event name, so "0 key_down W S" has
// 2. The state checks run over the sorted timeline but report the line as written. A click needs
// its pointer to be up, so it clashes with one already held. A frame time has to lie above 0 and
// at most 10, so 10.5 is refused while 10 itself is accepted in the test below.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedScriptTest,
    ::testing::Values(
        Malformed{"x key_down W", "run.input:1: the frame must be a whole number of 0 or more, got 'x'"},
        Malformed{"# c\n-1 key_down W", "run.input:2: the frame must be a whole number of 0 or more, got '-1'"},
        Malformed{"1.5 key_down W", "run.input:1: the frame must be a whole number of 0 or more, got '1.5'"},
        Malformed{"7", "run.input:1: expected a frame number and an event, got only '7'"},
        Malformed{"0 key_press W",
                  "run.input:1: unknown event 'key_press'; the events are key_down, key_up, touch_down, touch_move, "
                  "touch_up, touch_cancel, mouse_move, scroll, pointer_down, pointer_up, click, dt"},
        Malformed{"0 key_down", "run.input:1: key_down expects KEY, got 0 arguments"},
        Malformed{"0 key_down W S", "run.input:1: key_down expects KEY, got 2 arguments"},
        Malformed{"0 key_down w", "run.input:1: unknown key 'w' (key names are case-sensitive: W, Space, UpArrow)"},
        Malformed{"0 key_up None", "run.input:1: 'None' names no key"},
        Malformed{"0 touch_down 0 1", "run.input:1: touch_down expects FINGER X Y, got 2 arguments"},
        Malformed{"0 touch_down 10 1 2", "run.input:1: the finger id must be a whole number from 0 to 9, got '10'"},
        Malformed{"0 touch_down a 1 2", "run.input:1: the finger id must be a whole number from 0 to 9, got 'a'"},
        Malformed{"0 touch_down 0 nan 2", "run.input:1: x must be a finite number, got 'nan'"},
        Malformed{"0 mouse_move 1 inf", "run.input:1: y must be a finite number, got 'inf'"},
        Malformed{"0 scroll 1e999", "run.input:1: the scroll amount must be a finite number, got '1e999'"},
        Malformed{"0 pointer_down \"Main Camera", "run.input:1: a quote is not closed"},
        Malformed{"0 pointer_down \"\"", "run.input:1: the object name is empty"},
        Malformed{"0 click A 1 2", "run.input:1: click expects OBJECT [FINGER], got 3 arguments"},
        Malformed{"0 touch_move 0 1 2", "run.input:1: touch_move: finger 0 is not down"},
        Malformed{"0 touch_down 0 1 2\n1 touch_down 0 1 2", "run.input:2: finger 0 is already down (since line 1)"},
        // Order is by frame, not by line: the up at frame 5 comes after the touch has ended at frame 2.
        Malformed{"5 touch_up 0\n1 touch_down 0 1 2\n2 touch_up 0", "run.input:1: touch_up: finger 0 is not down"},
        Malformed{"3 pointer_up B", "run.input:1: pointer_up: the mouse pointer is not down"},
        Malformed{"1 pointer_down A 4\n2 click B 4", "run.input:2: pointer 4 is already down (since line 1)"},
        Malformed{"0 dt", "run.input:1: dt expects SECONDS, got 0 arguments"},
        Malformed{"0 dt 0", "run.input:1: the frame time must be above 0 and at most 10 s, got '0'"},
        Malformed{"0 dt -0.02", "run.input:1: the frame time must be above 0 and at most 10 s, got '-0.02'"},
        Malformed{"0 dt 10.5", "run.input:1: the frame time must be above 0 and at most 10 s, got '10.5'"},
        Malformed{"0 dt nan", "run.input:1: the frame time must be a finite number, got 'nan'"},
        Malformed{"0 dt 1e999", "run.input:1: the frame time must be a finite number, got '1e999'"}));

// Written in the order 5, 0, 3 and returned as 0, 3, 5. The values are compared exactly, because a
// replay has to run with the very same float that the text stands for.
TEST(InputScriptTest, FrameTimesAreKeptApartFromTheEventsSortedByFrame) {
    std::string error;
    const auto script = InputScript::Parse("5 dt 0.0171\n0 dt 10\n0 key_down W\n3 dt 0.00001\n", "run.input", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 1u);
    EXPECT_EQ(script->events()[0].type, InputEventType::KeyDown);
    const auto& t = script->frameTimes();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].frame, 0);
    EXPECT_EQ(t[0].seconds, 10.0f);
    EXPECT_EQ(t[1].frame, 3);
    EXPECT_EQ(t[1].seconds, 0.00001f);
    EXPECT_EQ(t[2].frame, 5);
    EXPECT_EQ(t[2].seconds, 0.0171f);
}

// Reading stops at the first event line, so the later seed 7 and scene "other" are ignored, while
// the blank line before scene-version does not end the header. The space after # is optional,
// blanks around a value are trimmed, and a build of 5000 characters is cut to 200.
TEST(InputScriptTest, TheHeaderIsReadFromTheLeadingCommentsOnly) {
    std::string error;
    const std::string longBuild(5000, 'b');
    const auto script = InputScript::Parse("# a ride\n#seed: 42\n# scene:  ride \n# build: " + longBuild +
                                               "\n\n# scene-version: 9f\n0 key_down W\n# seed: 7\n# scene: other\n",
                                           "run.input", error);
    ASSERT_TRUE(script) << error;
    const ReplayHeader& h = script->header();
    EXPECT_EQ(h.seed, 42u);
    EXPECT_EQ(h.scene, "ride");
    EXPECT_EQ(h.build.size(), 200u);
    EXPECT_EQ(h.sceneVersion, "9f");

    // Hand-written scripts, or a seed that is no number, bring no seed.
    EXPECT_FALSE(ReplayHeader::Read("# seed: -1\n").seed);
    // The whole value has to be a number: "12x" brings no seed rather than 12.
    EXPECT_FALSE(ReplayHeader::Read("# seed: 12x\n").seed);
    EXPECT_FALSE(ReplayHeader::Read("0 key_down W\n# seed: 3\n").seed);
}

// The last word of a setting is its value and what stands before it is the name, so "Two Words -3"
// gives the name "Two Words" and the value -3.
TEST(InputScriptTest, TheHeaderBringsItsSettingsWithinBounds) {
    std::string text =
        "# setting: SelectedCharacter 2\n# setting: Two Words -3\n# setting: NoValue\n"
        "# setting: Key 1.5\n# setting: Key 99999999999\n";
    // Two of the lines above are valid and these add 20 more, so 22 settings compete for
    // kMaxSettings places. The earliest are kept, which puts K0 right after the two, at index 2.
    for (int i = 0; i < 20; ++i) text += "# setting: K" + std::to_string(i) + " " + std::to_string(i) + "\n";
    const ReplayHeader h = ReplayHeader::Read(text);
    ASSERT_EQ(h.settings.size(), ReplayHeader::kMaxSettings);
    EXPECT_EQ(h.settings[0], (std::pair<std::string, int>{"SelectedCharacter", 2}));
    EXPECT_EQ(h.settings[1], (std::pair<std::string, int>{"Two Words", -3}));
    EXPECT_EQ(h.settings[2].first, "K0") << "a line without a whole number in range brings nothing";
    // Writing the header out and reading it again must give the same settings, including the name
    // with a space and the negative value.
    EXPECT_EQ(ReplayHeader::Read(h.Text()).settings, h.settings);
}

// The two clicks in frame 2 also show that a click leaves its pointer up again, so another may
// follow at once.
TEST(InputScriptTest, PointersAndFingersAreTrackedApart) {
    // Finger 0 and the pointer with id 0 are different things: both may be down at once.
    EXPECT_EQ(ErrorOf("0 touch_down 0 5 5\n0 pointer_down B 0\n1 pointer_up B 0\n1 touch_up 0\n2 click B\n2 click B"),
              "(parsed)");
}

// This message has no line number, since no line was read.
TEST(InputScriptTest, LoadNamesAMissingFile) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/run.input", error));
    EXPECT_EQ(error, "/nonexistent/run.input: no such input script");
}

}  // namespace
