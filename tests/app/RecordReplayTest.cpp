/*
 * Checks that a recorded ride plays back exactly, by running the game as a child process and
 * comparing the camera traces, logs and recordings it leaves behind. The fixtures give each test a
 * temporary folder that holds its input scripts, settings and output, and the menu fixture also
 * points XDG_DATA_HOME there so that the child finds its replays in it. A test typically records a
 * live run, replays it in a second process and compares the rows as text, so a difference in the
 * last printed digit fails. The final tests call ReplayFolder directly, on file names and paths
 * alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "app/ReplayFolder.h"

namespace fs = std::filesystem;

namespace {

// The keys, the on-screen buttons and frame times that change as a window's do; the chase camera
// follows the bike, so its pose shows the ride.
constexpr const char* kLiveRide =
    "0 dt 0.0166666675\n10 key_down W\n30 pointer_down AccelerateButton\n60 dt 0.0333\n61 dt 0.0171\n"
    "90 key_down D\n120 key_up D\n150 pointer_up AccelerateButton\n150 key_up W\n160 click HandBrakeButton\n";

// Names passed to the helpers are relative to dir, and a trace's log is its name with ".log"
// added, which is how LogLinesWith finds it.
class RecordReplayTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // A headless ride of the ride scene; its trace is Path(trace).
    PelmoraResult Ride(const std::string& input, const std::string& trace, std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "ride",
                                         "--frames",
                                         "200",
                                         "--settings-dir",
                                         Path("settings"),
                                         "--input",
                                         input,
                                         "--log-out",
                                         Path(trace + ".log"),
                                         "--trace",
                                         "Main Camera:transform.position",
                                         "--trace",
                                         "Main Camera:transform.rotation",
                                         "--trace-out",
                                         Path(trace)};
        // The extra arguments come last, after the fixed ones, so a test can add --seed or
        // --record without repeating the rest.
        args.insert(args.end(), more.begin(), more.end());
        PelmoraResult r = PelmoraProcess::Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    // Counts matching lines, not occurrences: a line that holds the text twice counts once.
    int LogLinesWith(const std::string& trace, const std::string& text) const {
        int n = 0;
        for (const std::string& line : SplitLines(ReadFile(Path(trace + ".log"))))
            n += line.find(text) != std::string::npos;
        return n;
    }
    TempDir dir;
};

// Records a live ride, replays the recording, then replays a copy with an altered header. All
// three traces must be the same text; only the logs may differ.
TEST_F(RecordReplayTest, ARecordedRideReplaysFrameForFrameWithItsSeed) {
    WriteFile(Path("live.input"), kLiveRide);
    Ride(Path("live.input"), "live.csv", {"--seed", "11", "--record", Path("ride.input")});
    const std::string recorded = ReadFile(Path("ride.input"));
    // The seed and scene lines must stand next to each other, in this order, for the search to
    // match.
    EXPECT_NE(recorded.find("# seed: 11\n# scene: ride\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("60 dt 0.0333"), std::string::npos) << recorded;

    // No --seed: the recording's own.
    Ride(Path("ride.input"), "replay.csv", {});
    EXPECT_EQ(LogLinesWith("replay.csv", "seed 11"), 1);
    EXPECT_EQ(LogLinesWith("replay.csv", "WARNING"), 0);
    const std::string live = ReadFile(Path("live.csv"));
    // 200 frames and the header make at least 201 lines. Without this check, two empty traces
    // would compare equal below.
    EXPECT_GT(SplitLines(live).size(), 200u);
    EXPECT_EQ(ReadFile(Path("replay.csv")), live);

    // Another build and another scene: said once each, and the ride plays on.
    std::string other = recorded;
    // Each replace rewrites only the key and leaves the recorded value after it, so the new value
    // is the old one with a prefix and cannot equal it. A key absent from the header makes find
    // return npos, and replace then throws.
    other.replace(other.find("# build: "), 9, "# build: elsewhere-");
    other.replace(other.find("# scene-version: "), 17, "# scene-version: 0");
    WriteFile(Path("other.input"), other);
    Ride(Path("other.input"), "other.csv", {});
    EXPECT_EQ(LogLinesWith("other.csv", "WARNING this replay was recorded on build elsewhere-"), 1);
    EXPECT_EQ(LogLinesWith("other.csv", "WARNING this replay was recorded on another version of its scene (ride)"), 1);
    EXPECT_EQ(ReadFile(Path("other.csv")), live);
}

// A run that cannot record must end with status 2 and name the path, not ride on without a
// recording.
TEST_F(RecordReplayTest, ARecordingThatCannotBeWrittenRefusesTheRun) {
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--frames", "1", "--record", Path("missing/ride.input")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--record " + Path("missing/ride.input") + ": "), std::string::npos) << r.err;
    // The folder exists here, but the recording and the trace name the same file, which has to be
    // refused as well.
    const PelmoraResult same =
        PelmoraProcess::Run({"--headless", "--frames", "1", "--record", Path("x.csv"), "--trace-out", Path("x.csv")});
    EXPECT_EQ(same.status, 2) << same.err;
}

// Rides recorded into a replays folder of the test's own, and the menu that plays them back.
class MenuReplayTest : public RecordReplayTest {
protected:
    // The child inherits this process's environment, so setting XDG_DATA_HOME here moves the
    // replay folder of each run the test starts.
    void SetUp() override {
        const char* data = std::getenv("XDG_DATA_HOME");
        // The optional keeps an unset variable apart from one set to an empty string, so that
        // TearDown can restore either. The text is copied because setenv may invalidate the
        // pointer from getenv.
        savedData_ = data ? std::optional<std::string>(data) : std::nullopt;
        ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
        fs::create_directories(Folder());
        fs::create_directories(Path("settings"));
    }
    // The environment belongs to the whole test process, so a value left behind would reach the
    // tests that run later.
    void TearDown() override {
        if (savedData_)
            ::setenv("XDG_DATA_HOME", savedData_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    // Has to match the place where the program looks under XDG_DATA_HOME; ReplayFolderTest pins
    // the same "Pelmora/Replays" ending.
    fs::path Folder() const { return dir.path() / "data" / "Pelmora" / "Replays"; }
    std::string Recording() const { return (Folder() / "2027-01-02_10-00-00.input").string(); }
    void StoreCharacter(int index) const {
        WriteFile(Path("settings/settings.json"), "{\"SelectedCharacter\": " + std::to_string(index) + "}");
    }
    // A headless run with the chase camera traced into Path(name), its log beside it.
    PelmoraResult Run(const std::string& name, const std::string& input, int frames, std::vector<std::string> more) {
        // The script is passed as text and written beside the trace, so runs with different names
        // keep separate inputs, logs and traces, while a repeated name overwrites its earlier
        // files.
        WriteFile(Path(name + ".input"), input);
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         std::to_string(frames),
                                         "--settings-dir",
                                         Path("settings"),
                                         "--input",
                                         Path(name + ".input"),
                                         "--log-out",
                                         Path(name + ".log"),
                                         "--trace",
                                         "Main Camera:transform.position",
                                         "--trace",
                                         "Main Camera:transform.rotation",
                                         "--trace-out",
                                         Path(name)};
        args.insert(args.end(), more.begin(), more.end());
        // Unlike Ride, this leaves the status unchecked; callers test it themselves.
        return PelmoraProcess::Run(args);
    }
    // count rows of a trace from row first (frames from 0), without their frame numbers: a ride's rows
    // whichever frame of its run it began in.
    std::vector<std::string> Rows(const std::string& name, std::size_t first, std::size_t count) const {
        const std::vector<std::string> lines = SplitLines(ReadFile(Path(name)));
        std::vector<std::string> rows;
        for (std::size_t i = first + 1; i < lines.size() && rows.size() < count; ++i)
            rows.push_back(lines[i].substr(lines[i].find(',') + 1));
        return rows;
    }
    // The traced camera's pose in a frame.
    std::string Pose(const std::string& name, std::size_t frame) const {
        // Rows has already dropped the frame number; this drops the next column too, so that poses
        // from different frames compare by their traced values alone.
        const std::vector<std::string> rows = Rows(name, frame, 1);
        return rows.empty() ? "" : rows[0].substr(rows[0].find(',') + 1);
    }
    // Gives the first matching line, or an empty string when there is none; tests use the empty
    // result to show that something was not logged.
    std::string LineWith(const std::string& name, const std::string& text) const {
        for (const std::string& line : SplitLines(ReadFile(Path(name + ".log"))))
            if (line.find(text) != std::string::npos) return line;
        return "";
    }

private:
    std::optional<std::string> savedData_;
};

TEST_F(MenuReplayTest, ReplayOnTheMenuPlaysTheLastRideAsItWasRiddenAndComesBack) {
    struct Case {
        const char* what;
        std::vector<std::string> scene;
        std::string input;
        int frames;
        // Where the ride began in its run, and how long it lasted.
        std::size_t rideStart, rideFrames;
    };
    // A click takes effect in the following frame. In the second case the ride button is clicked
    // in frame 3 and the menu button in frame 190, so the ride covers frames 4 to 190, which is
    // 187 frames. In the third, clicks in frames 40 and 110 give frames 41 to 110, which is 70.
    const std::vector<Case> cases = {
        {"the run's first scene", {"--scene", "ride", "--seed", "11"}, kLiveRide, 200, 0, 200},
        // Its own seed, its clock from zero and the stored character, though the menu ran before it.
        {"a ride from the menu and back",
         {"--scene", "menu"},
         "3 click RideButton\n20 key_down W\n100 key_down A\n140 key_up A\n170 key_up W\n190 click MenuButton\n",
         230,
         4,
         187},
        // Long frames, as a loaded window's, and a physics world that the menu stepped a while first;
        // the ride ends in a crash, where any history of the world would show.
        {"a ride at a window's frame rate after a while on the menu",
         {"--scene", "menu"},
         "0 dt 0.12\n40 click RideButton\n45 pointer_down AccelerateButton\n100 pointer_up AccelerateButton\n"
         "110 click MenuButton\n",
         115,
         41,
         70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreCharacter(1);
        std::vector<std::string> record = c.scene;
        record.insert(record.end(), {"--record", Recording()});
        ASSERT_EQ(Run("live.csv", c.input, c.frames, record).status, 0);
        const std::vector<std::string> live = Rows("live.csv", c.rideStart, c.rideFrames);
        // Makes sure the expected rows are complete, since Rows would quietly return a shorter
        // list.
        ASSERT_EQ(live.size(), c.rideFrames);
        // LineWith returns an empty string for no match, so without the check below two logs that
        // both lack the line would pass as equal.
        const std::string spawned = LineWith("live.csv", "spawned at");
        ASSERT_FALSE(spawned.empty());

        // Another character chosen since: the replay rides the recorded one, and the choice stays.
        StoreCharacter(2);
        // The replay button is clicked in frame 2, so playback fills the frames from 3 on, and the
        // 12 extra frames leave 9 on the menu afterwards. For the 70-frame ride that is 82 frames:
        // 3 to 72 replay, 73 to 81 menu.
        const int frames = int(c.rideFrames) + 12;
        const PelmoraResult replay = Run("replay.csv", "2 click ReplayButton\n", frames, {"--scene", "menu"});
        ASSERT_EQ(replay.status, 0) << replay.err;
        // Frame 3 of this run is the ride's first frame, so the rows line up with the live ones
        // although the two rides began at different frames.
        EXPECT_EQ(Rows("replay.csv", 3, c.rideFrames), live);
        EXPECT_EQ(LineWith("replay.csv", "spawned at"), spawned);
        EXPECT_NE(LineWith("replay.csv", "INFO the replay is over"), "");
        EXPECT_EQ(LineWith("replay.csv", "WARNING"), "");
        // The same bytes that StoreCharacter(2) wrote: the replay must not save the recorded
        // character over the player's choice.
        EXPECT_EQ(ReadFile(Path("settings/settings.json")), "{\"SelectedCharacter\": 2}");
        // The menu again: its camera is where the menu's stands.
        EXPECT_EQ(Pose("replay.csv", std::size_t(frames) - 1), Pose("replay.csv", 1));

        // --input of the recording in its scene plays the same.
        ASSERT_EQ(Run("input.csv", ReadFile(Recording()), int(c.rideFrames), {"--scene", "ride"}).status, 0);
        // Started straight in the ride scene, the recording plays from frame 0. No --seed is
        // passed and the settings still hold character 2, so a match cannot come from repeating
        // the live run's arguments.
        EXPECT_EQ(Rows("input.csv", 0, c.rideFrames), live);
    }
}

// Each recording is tried twice, through the menu's button and through --replay-last. The menu
// survives the failure with status 0, while the command line refuses the run with status 2.
TEST_F(MenuReplayTest, AMissingOrBrokenRecordingIsOneErrorAndTheMenuStays) {
    struct Case {
        const char* what;
        const char* recording;  // nullptr: none
        const char* error;
    };
    // The error is a fragment to look for in the message. The bad key stands on the second line,
    // after the scene header, hence ".input:2:".
    const std::vector<Case> cases = {
        {"no ride recorded", nullptr, "there is no recorded ride"},
        {"a malformed line", "# scene: ride\n0 key_down NoSuchKey\n", ".input:2: unknown key 'NoSuchKey'"},
        {"a scene of no scene list", "# scene: ../../../etc/passwd\n0 key_down W\n", "names no scene of this game"},
        {"not text", "\x01\xff\xfe\x00\x7f", ".input:1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder so that the recording of the previous case cannot be found in this
        // one, above all in a case that has none.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        if (c.recording) WriteFile(Recording(), c.recording);
        const PelmoraResult menu = Run("menu.csv", "2 click ReplayButton\n", 8, {"--scene", "menu"});
        EXPECT_EQ(menu.status, 0) << menu.err;
        // With a recording present the button exists and the click reports the error. Without one,
        // the script's click finds no active object of that name.
        if (c.recording)
            EXPECT_NE(LineWith("menu.csv", "ERROR replay: "), "") << ReadFile(Path("menu.csv.log"));
        else  // the button is not there at all
            EXPECT_NE(LineWith("menu.csv", "no active object named 'ReplayButton'"), "");
        EXPECT_EQ(LineWith("menu.csv", "replaying"), "");
        // Frame 7 is the last of the 8, five frames after the click, and frame 1 comes before it.
        EXPECT_EQ(Pose("menu.csv", 7), Pose("menu.csv", 1)) << "the menu's camera, still";

        const PelmoraResult last =
            PelmoraProcess::Run({"--headless", "--replay-last", "--frames", "2", "--settings-dir", Path("settings")});
        EXPECT_EQ(last.status, 2);
        // Asserted before the text is searched, so that the error is known to be the only line on
        // standard error.
        ASSERT_EQ(last.errLines().size(), 1u) << last.err;
        EXPECT_NE(last.err.find("ERROR --replay-last: "), std::string::npos) << last.err;
        EXPECT_NE(last.err.find(c.error), std::string::npos) << last.err;
    }
}

// The recording doubles as the ready file: the kill is timed from the moment it first holds text.
// The huge frame count keeps the run from ending by itself before that.
TEST_F(MenuReplayTest, ARideIsWrittenWhenItEndsSoThatACrashAfterItLosesNothing) {
    // Back on the menu after the ride, the run goes on until it is killed.
    const std::string input = "3 click RideButton\n20 key_down W\n60 click MenuButton\n";
    WriteFile(Path("crash.input"), input);
    const PelmoraResult r =
        PelmoraProcess::RunAndStop({"--headless", "--scene", "menu", "--frames", "100000000", "--settings-dir",
                                    Path("settings"), "--input", Path("crash.input"), "--record", Recording()},
                                   std::chrono::milliseconds(20), Recording(), SIGKILL);
    // Wait gives -1 for a child ended by a signal, so a normal exit, whatever its status, fails
    // here.
    EXPECT_EQ(r.status, -1) << "killed";
    const std::vector<std::string> lines = SplitLines(ReadFile(Recording()));
    ASSERT_FALSE(lines.empty());
    // Recorded frames count from the ride's start. Clicks in frames 3 and 60 make the ride frames
    // 4 to 60, recorded as 0 to 56, and the key pressed in frame 20 becomes 16. rfind with
    // position 0 tests only the start of the line.
    EXPECT_EQ(lines.back().rfind("56 dt ", 0), 0u) << "the ride's last frame, whole";
    EXPECT_NE(ReadFile(Recording()).find("16 key_down W\n"), std::string::npos);
}

// Thirteen recordings, minutes 00 to 12, shrink to ten, so 02 is the newest one removed and 03 the
// oldest one kept.
TEST(ReplayFolderTest, KeepsTheNewestTenAndNothingElseIsTouched) {
    TempDir dir;
    const fs::path folder = dir.path();
    for (int i = 0; i < 13; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "2027-01-02_14-%02d-00.input", i);
        WriteFile((folder / name).string(), "");
    }
    // Two files that pruning must pass over: one has the extension but no time in its name, the
    // other an early time but another extension.
    WriteFile((folder / "notes.input").string(), "");
    WriteFile((folder / "2027-01-01_00-00-00.txt").string(), "");
    ReplayFolder::Prune(folder);
    EXPECT_FALSE(fs::exists(folder / "2027-01-02_14-02-00.input"));
    EXPECT_TRUE(fs::exists(folder / "2027-01-02_14-03-00.input"));
    EXPECT_TRUE(fs::exists(folder / "notes.input"));
    EXPECT_TRUE(fs::exists(folder / "2027-01-01_00-00-00.txt"));
    // "notes.input" sorts after the names that begin with a digit, so taking the last .input file
    // by name alone would give the wrong answer.
    EXPECT_EQ(ReplayFolder::Latest(folder), folder / "2027-01-02_14-12-00.input");

    // A second ride within the same second gets a name of its own, sorting after the first.
    const fs::path first = ReplayFolder::NewFile(folder);
    // Puts the first name into the folder before the second is asked for.
    WriteFile(first.string(), "");
    const fs::path second = ReplayFolder::NewFile(folder);
    EXPECT_NE(second, first);
    // Recordings are ordered by name, so the later one has to compare greater as text.
    EXPECT_LT(first.filename().string(), second.filename().string());
}

// The checks are EXPECTs, which do not return on failure, so the code that restores both variables
// is still reached.
TEST(ReplayFolderTest, LivesInTheUsersDataFolder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer; afterwards data serves only to tell
    // set from unset.
    const std::string saved = data ? data : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(ReplayFolder::Path(), fs::path("/data/home/Pelmora/Replays"));
    // A relative one is not a place to write to.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", "/home/rider", 1);
    // With a relative XDG_DATA_HOME the path falls back to .local/share under HOME, the default of
    // the XDG base directory convention.
    EXPECT_EQ(ReplayFolder::Path(), fs::path("/home/rider/.local/share/Pelmora/Replays"));
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    if (data)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
