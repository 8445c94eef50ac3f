/*
 * Declares the flags to CLI11 as text or on/off switches, then turns the text into RunOptions. The
 * constructor sets the flags up, the caller parses through app(), and only after that does
 * ToOptions have values to convert. Rules between flags, such as two that exclude each other, fail
 * during the parse, while number ranges fail in the Convert methods, which stop at the first bad
 * value and describe it in error. For a number or a size, empty text means that the flag was not
 * given, and the option keeps what the caller put there.
 */
#include "app/CommandLineFlags.h"

#include <cmath>

#include "app/TextNumber.h"
#include "platform/core/Time.h"

namespace {

// A raw string keeps line breaks and columns as typed, and the backslash in the second example
// stays visible instead of joining two lines. A closing parenthesis directly followed by a double
// quote would end the text early. Figures in it, such as 1280x720, are plain words and have to be
// kept in step with the code by hand.
const char* const kFooter =
    R"(Without --scene or --scene-file the demo scene built in code runs: Mover (goes along +x while W
is held), Spinner, Pivot/Satellite and Wanderer (a random walk that follows --seed).
Without --headless the game opens a window (F11 full screen; Escape goes back to the menu, and quits
from the menu or a scene file, as closing the window does) and runs in real time, each frame as long as the clock says unless --dt fixes it; without a display it says so
and exits with status 2. Without --frames or --seconds a run lasts until the game quits or the
process gets SIGINT or SIGTERM.

Screenshot (--screenshot FILE --screenshot-frame N): after frame N (counting from 0) the picture is
written as PNG, the screen layers included: the window's picture, or with --headless a 1280x720
picture drawn offscreen (without a window, through EGL; a headless run without --screenshot draws
nothing). N must lie within --frames; a run that ends before frame N writes no file and exits 1.
FILE is replaced whole or not at all, so it must be a regular file or not exist yet, in a folder
that can be written, and no other file the run reads or writes; a screen of --screen-size must be
one the graphics driver can draw in at most 1024 MiB (multisampling is left out where it alone goes
beyond). Otherwise the run is refused before it starts.

Input script (--input): one event per line, '#' starts a comment, frames count from 0 and an event
applies at the start of its frame; lines may come in any order.
  FRAME key_down KEY | key_up KEY            key names as W, Space, UpArrow, LeftShift, Mouse0
  FRAME touch_down FINGER X Y | touch_move FINGER X Y | touch_up FINGER | touch_cancel FINGER
                                             finger 0..9, pixels with the origin bottom-left
  FRAME mouse_move X Y | scroll AMOUNT       scroll moves the "Mouse ScrollWheel" axis for a frame
  FRAME pointer_down OBJECT [FINGER] | pointer_up OBJECT [FINGER] | click OBJECT [FINGER]
                                             a named user-interface object ("quoted" if it has
                                             blanks), pressed at the centre of its laid-out
                                             rectangle; without FINGER the pointer is the mouse.
                                             Touches and the left mouse button (Mouse0 with
                                             mouse_move) press the topmost widget under them.
  FRAME dt SECONDS                           this frame's length and every later one's until the
                                             next dt line (above 0, at most 10); --dt before it
A malformed line stops the run before it starts: "FILE:LINE: what is wrong".
A recorded ride (--record, or a windowed run's file in XDG_DATA_HOME/Pelmora/Replays) is such a
script with "# seed:", "# scene:", "# build:", "# scene-version:" and "# setting:" comments at its
top. A ride is one visit to a scene other than the menu, from its load to the next scene; it begins
with the clock at zero and the random source seeded afresh (with --seed's seed when it is the run's
first scene). --input of it (with --scene of its scene) plays the ride again with its seed (unless
--seed is given) and its frame times; REPLAY on the menu and --replay-last play the newest one in the
running game, with its stored character, and come back to the menu. Either says so in a warning when
the build or the scene is not the one it was recorded on.

Trace (--trace): FIELD is one of
  Type.field[.field...]                  that field of every component of the type
  Path/To/Object:Type.field[.field...]   of the components of that type on that object
  Path/To/Object:transform.PROPERTY      position, localPosition, rotation, localRotation,
                                         eulerAngles, localEulerAngles, localScale, lossyScale,
                                         forward, right, up
A field may take an array element (gearSpeeds[2]) or one coordinate (velocity.z, colour.r).
Type is the registered name (Kestrel.KestrelBikeController); the longest registered name wins.
The CSV header is frame,time then one column per value: a vector as FIELD.x,FIELD.y,FIELD.z, a
quaternion as FIELD.x,FIELD.y,FIELD.z,FIELD.w, a bool as 0 or 1. Where a FIELD matches several
components, each one's columns begin with its object's path and ':' (a second object of the same
path is PATH#2, a second component on one object ends in #2). One row per frame, after the frame's
late step; a cell stays empty while its object is gone (an object destroyed during a frame still
shows in that frame). A FIELD that matches nothing once the scene has woken up is refused.

Examples:
  pelmora --headless --seconds 5 --dt 0.02 --seed 1 --trace Mover:transform.position
  pelmora --headless --frames 300 --input hold-w.input --trace Wanderer:transform.position \
          --trace-out wanderer.csv --log-out run.log
  pelmora --headless --scene-file ride.json --seconds 10 --input throttle.input --audio-out ride.wav
  pelmora --headless --frames 60 --screenshot shot.png --screenshot-frame 59

Exit status: 0 after the run, 2 for a bad flag, value, file, scene, trace or --set, or when no window
or offscreen picture can be had (one ERROR line), 1 when an output could not be written completely.)";

// Far more than any run needs, and exact in a double.
constexpr double kMaxFrames = 1e15;
// Beyond any display.
constexpr std::int64_t kMaxScreenSide = 16384;
// The limit is written out as "at most 10" in the footer, in the help of --dt and in the error of
// ConvertRun, so changing the constant stops the build until those texts follow. Comparing floats
// exactly is fine here, as 10 has an exact float value.
static_assert(platform::Time::kLongestFrame == 10.0f, "--dt's help and error name the longest frame");

// An empty value would otherwise count as not given (--frames "" running forever).
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("empty value") : std::string(); }, "", "NotEmpty");

}  // namespace

CommandLineFlags::CommandLineFlags()
    : app_("pelmora: the Pelmora motorbike game. The same binary runs scenes headlessly for tests, tools and traces.",
           "pelmora") {
    // The three groups come before the loop below, which reaches only options that already exist.
    AddSceneFlags();
    AddRunFlags();
    AddOutputFlags();
    // A type size of 0 marks a flag that takes no value, such as --headless or CLI11's own --help,
    // so there is no text to check. For --trace and --set the check looks at each value given.
    for (CLI::Option* option : app_.get_options())
        if (option->get_type_size() > 0) option->check(kNotEmpty);
    app_.footer(kFooter);
}

void CommandLineFlags::AddSceneFlags() {
    auto* named = app_.add_option("--scene", scene_, "Load the scene of this name from assets/scenes/scenes.json")
                      ->type_name("NAME")
                      ->group("Scene");
    auto* file = app_.add_option("--scene-file", sceneFile_, "Load this scene file")->type_name("PATH")->group("Scene");
    auto* demo = app_.add_flag("--demo", demo_, "Run the demo scene built in code (the default)")->group("Scene");
    // An exclusion works both ways in CLI11, so these three pairs cover every combination of the
    // three flags. ConvertScene relies on this: at most one of its branches can apply.
    named->excludes(file)->excludes(demo);
    file->excludes(demo);
}

// The numbers are bound to strings and have no default here. A text like "abc" therefore gets
// through the parse and is refused in ConvertRun, and a flag left out keeps its string empty.
void CommandLineFlags::AddRunFlags() {
    app_.add_flag("--headless", headless_,
                  "Run without window or audio device, as fast as the frames go (drawing only for --screenshot)")
        ->group("Run");
    auto* frames =
        app_.add_option("--frames", frames_, "Run this many frames, then exit")->type_name("N")->group("Run");
    auto* seconds =
        app_.add_option("--seconds", seconds_, "Run ceil(S / dt) frames, then exit")->type_name("S")->group("Run");
    // Both flags end up in options.frames. If both were allowed, ConvertRun would let --seconds
    // silently replace the count from --frames.
    frames->excludes(seconds);
    app_.add_option("--dt", dt_, "Fixed frame time in seconds: above 0 and at most 10 (default 1/60)")
        ->type_name("S")
        ->group("Run");
    app_.add_option("--seed", seed_,
                    "Seed of the global random source, a whole number of 0 or more (default: a fresh one, logged)")
        ->type_name("N")
        ->group("Run");
    app_.add_flag("--mouse-touch", mouseTouch_,
                  "The left mouse button also acts as one finger on the screen, for the touch controls (in a window)")
        ->group("Run");
    app_.add_flag("--dev-overlay", devOverlay_,
                  "Show the developer overlay from the first frame: scene tree, inspector, live plots (in a window; "
                  "F1 shows and hides it)")
        ->group("Run");
    app_.add_option("--input", input_,
                    "Replay this input script (format below); a recorded ride brings its seed and frame times")
        ->type_name("FILE")
        ->group("Run");
    auto* record = app_.add_option("--record", record_,
                                   "Record this run's input into FILE, an input script that --input replays "
                                   "(windowed runs record into XDG_DATA_HOME/Pelmora/Replays, the last ten)")
                       ->type_name("FILE")
                       ->group("Run");
    app_.add_flag("--no-record", noRecord_, "Keep no replay of a windowed run")->group("Run")->excludes(record);
    app_.add_flag("--replay-last", replayLast_,
                  "Begin by playing back the newest ride of the replays folder, as REPLAY on the menu does; the "
                  "menu follows")
        ->group("Run");
    app_.add_option("--settings-dir", settingsDir_,
                    "Keep the persistent settings in this folder (default XDG_CONFIG_HOME/pelmora)")
        ->type_name("DIR")
        ->group("Run");
    app_.add_option("--screen-size", screenSize_,
                    "Lay the user interface out on a screen of this many pixels (headless default 1280x720)")
        ->type_name("WIDTHxHEIGHT")
        ->group("Run");
    // Bound to a vector, so the flag can be repeated and the values keep their order. Their
    // Type.field=VALUE form is not looked at in this class, which hands the text on as it is.
    app_.add_option(
            "--set", sets_,
            "Override a field of every component of a type (or of a type derived from it) after loading, before Awake")
        ->type_name("Type.field=VALUE")
        ->group("Run");
    app_.add_option("--max-objects", maxObjects_,
                    "Refuse a load, or an instantiation with all its Awake calls set off, that would make more than N "
                    "objects and components (each counts one; default 200000)")
        ->type_name("N")
        ->group("Run");
}

void CommandLineFlags::AddOutputFlags() {
    app_.add_option("--trace", traces_, "Write these values every frame as CSV (FIELD below)")
        ->type_name("FIELD")
        ->group("Output");
    app_.add_option("--trace-out", traceOut_, "Write the trace to this file (default: standard output)")
        ->type_name("FILE")
        ->group("Output");
    app_.add_option("--log-out", logOut_, "Also write every log line as \"LEVEL message\" to this file")
        ->type_name("FILE")
        ->group("Output");
    app_.add_option("--audio-out", audioOut_,
                    "Mix the run's sound into this WAV file (16-bit stereo) instead of playing it; works headless, "
                    "and two runs with the same --dt and --seed write the same file")
        ->type_name("FILE")
        ->group("Output");
    auto* shot = app_.add_option("--screenshot", screenshot_, "Save a PNG of the picture of frame --screenshot-frame")
                     ->type_name("FILE")
                     ->group("Output");
    auto* shotFrame =
        app_.add_option("--screenshot-frame", screenshotFrame_, "The frame that --screenshot saves, counting from 0")
            ->type_name("N")
            ->group("Output");
    // Unlike an exclusion, a need works in one direction only, so it takes both calls to refuse
    // either flag without the other.
    shotFrame->needs(shot);
    shot->needs(shotFrame);
}

// A false return can leave options partly filled: with --frames 300 --screen-size 0x5 the frame
// count is already stored when the size is refused. The caller must not start a run from them.
bool CommandLineFlags::ToOptions(RunOptions& options, std::string& error) const {
    // Comes before the --replay-last step, which looks at the scene source this call leaves
    // behind.
    ConvertScene(options);
    if (!ConvertRun(options, error) || !ConvertScreen(options, error)) return false;
    // From here on nothing can fail: switches, names and paths are copied unchecked, and an empty
    // text replaces whatever the option held before.
    options.headless = headless_;
    options.mouseTouch = mouseTouch_;
    options.devOverlay = devOverlay_;
    options.inputScript = input_;
    options.recordOut = record_;
    options.noRecord = noRecord_;
    options.replayLast = replayLast_;
    // The replay comes back to the menu, and the run begins there.
    if (replayLast_ && options.sceneSource == RunOptions::SceneSource::Default) {
        // A scene flag has already moved the source away from Default, so --demo --replay-last
        // still begins in the demo scene.
        options.sceneSource = RunOptions::SceneSource::Named;
        options.scene = "menu";
    }
    options.traces = traces_;
    options.traceOut = traceOut_;
    options.logOut = logOut_;
    options.audioOut = audioOut_;
    options.sets = sets_;
    options.settingsDir = settingsDir_;
    options.screenshot = screenshot_;
    return true;
}

void CommandLineFlags::ConvertScene(RunOptions& options) const {
    using Source = RunOptions::SceneSource;
    // Asks whether the flag was given instead of testing the text for emptiness. Without any of
    // the three flags both the source and the name stay as the caller set them.
    if (app_.count("--scene") > 0) {
        options.sceneSource = Source::Named;
        options.scene = scene_;
    } else if (app_.count("--scene-file") > 0) {
        options.sceneSource = Source::File;
        options.scene = sceneFile_;
    } else if (demo_) {
        // The demo is built in code, so there is no name to store and options.scene is left alone.
        options.sceneSource = Source::Demo;
    }
}

// Each block skips a flag that was not given. The order matters in one place: --dt has to be
// stored before --seconds is divided by it.
bool CommandLineFlags::ConvertRun(RunOptions& options, std::string& error) const {
    // Returns false so that a check can report and leave in one statement. The message quotes the
    // text as typed, for example "--frames must be a whole number of 0 or more, got '-3'".
    auto fail = [&](const char* what, const std::string& text) {
        error = std::string(what) + ", got '" + text + "'";
        return false;
    };
    if (!dt_.empty()) {
        // The clock keeps float seconds: a value that is positive only as a double is refused too.
        const auto dt = TextNumber::Finite(dt_);
        // The range is tested on the float. 1e-50 is above 0 as a double but becomes 0 here and is
        // refused, while 10.0000001 rounds to exactly 10 and passes. Unreadable text also gives 0,
        // though the test of dt itself catches that first.
        const float narrow = dt ? float(*dt) : 0.0f;
        if (!dt || narrow <= 0.0f || narrow > platform::Time::kLongestFrame)
            return fail("--dt must be a number of seconds above 0 and at most 10", dt_);
        // Hands on the value as parsed; the narrowed one serves only the range test.
        options.deltaTime = *dt;
        options.fixedDeltaTime = true;
    }
    if (!frames_.empty()) {
        const auto n = TextNumber::Whole(frames_);
        // 0 is a real limit, not a missing one: a FrameLoop given 0 frames ends before running
        // any.
        if (!n || *n < 0) return fail("--frames must be a whole number of 0 or more", frames_);
        options.frames = *n;
    }
    if (!seconds_.empty()) {
        const auto s = TextNumber::Finite(seconds_);
        if (!s || *s < 0.0) return fail("--seconds must be a finite number of 0 or more", seconds_);
        // Tested before the cast below, because converting a double that does not fit into a
        // 64-bit integer is undefined. 1e14 seconds at 0.02 s would be 5e15 frames and is refused.
        // Without --dt the division uses the frame time already in options.
        if (*s / options.deltaTime > kMaxFrames) return fail("--seconds asks for too many frames", seconds_);
        // A hair below the quotient, so that 1 s at 0.02 s is 50 frames despite rounding.
        options.frames = std::int64_t(std::ceil(*s / options.deltaTime - 1e-6));
    }
    if (!seed_.empty()) {
        const auto seed = TextNumber::Unsigned(seed_);
        // 0 is an ordinary seed, since a missing flag is told by its empty text and not by a
        // special number.
        if (!seed) return fail("--seed must be a whole number of 0 or more", seed_);
        options.seed = *seed;
    }
    if (!maxObjects_.empty()) {
        const auto n = TextNumber::Unsigned(maxObjects_);
        // 0 is refused because under such a limit even a single object would be too many.
        if (!n || *n == 0) return fail("--max-objects must be a whole number above 0", maxObjects_);
        options.maxObjects = *n;
    }
    if (!screenshotFrame_.empty()) {
        const auto n = TextNumber::Whole(screenshotFrame_);
        // Frames count from 0, so 0 is valid and means the first picture.
        if (!n || *n < 0) return fail("--screenshot-frame must be a whole number of 0 or more", screenshotFrame_);
        options.screenshotFrame = *n;
    }
    return true;
}

// Without the flag options.screenSize is left alone; when it is unset, GraphicsSetup falls back to
// the default size.
bool CommandLineFlags::ConvertScreen(RunOptions& options, std::string& error) const {
    if (screenSize_.empty()) return true;
    // The first small x divides the text: in "1280x720" it is at index 4, leaving "1280" and
    // "720". A capital X is not found, so "1280X720" is refused.
    const std::size_t x = screenSize_.find('x');
    // Without an x both sides must be given up explicitly. Otherwise the width would be read from
    // the whole text, and x + 1 would wrap round to 0 and do the same for the height, so that
    // "720" would pass as 720x720.
    const auto width =
        x == std::string::npos ? std::nullopt : TextNumber::Whole(std::string_view(screenSize_).substr(0, x));
    // With the x at the very end, as in "1280x", x + 1 equals the length, which substr allows: the
    // height text is then empty, and nothing is thrown.
    const auto height =
        x == std::string::npos ? std::nullopt : TextNumber::Whole(std::string_view(screenSize_).substr(x + 1));
    // The missing values are tested first, since the later comparisons read them. Both ends of the
    // range are allowed, so 1x1 and 16384x16384 pass. The check also has to stay ahead of the
    // casts to int below, which rely on small numbers.
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxScreenSide || *height > kMaxScreenSide) {
        error = "--screen-size must be WIDTHxHEIGHT in whole pixels from 1 to " + std::to_string(kMaxScreenSide) +
                ", got '" + screenSize_ + "'";
        return false;
    }
    options.screenSize = std::pair<int, int>(int(*width), int(*height));
    return true;
}
