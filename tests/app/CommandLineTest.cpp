/*
 * Runs the program through PelmoraProcess and judges it from outside: by exit status, output,
 * error lines and the files it leaves. Refusals come from a table: each row of kBadCommandLines
 * becomes one BadCommandLineTest case, which prepares a scratch folder, fills it into the
 * arguments and expects status 2. The single tests cover the help text, files that a refused run
 * must not touch, the settings folder, and status 1 for output that fails during the run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

TEST(CommandLineTest, HelpListsTheWholeCommandLineAndExitsZero) {
    const PelmoraResult r = PelmoraProcess::Run({"--help"});
    EXPECT_EQ(r.status, 0);
    // The last two entries are no flags: they stand for the input script and trace syntax, which
    // the help must explain too.
    for (const char* flag : {"--scene", "--scene-file", "--headless", "--frames", "--seconds", "--dt", "--seed",
                             "--input", "--trace", "--trace-out", "--log-out", "--set", "--max-objects",
                             "--settings-dir", "--screenshot", "--screenshot-frame", "key_down", "transform.position"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
    EXPECT_EQ(r.err, "");
}

// The name becomes part of the gtest case name, so it must be unique and hold only letters, digits
// and underscores.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;  // "{dir}" stands for a scratch folder
    const char* error;              // found in the one error line
};

// Found by gtest when it prints a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {
protected:
    void SetUp() override {
        // No case here may find a display: a run without --headless must be refused for want of one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
        // The first line is valid and the second is not, so the table can expect the error at
        // bad.input:2.
        WriteFile(Path("bad.input"), "0 key_down W\n5 jump W\n");
        // Lifts a finger that never touched down: well formed, yet refused for what it asks.
        WriteFile(Path("unbalanced.input"), "3 touch_up 0\n");
        WriteFile(Path("file"), "not a folder\n");
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // The table is built before any scratch folder exists, so the folder's path is put in here, on
    // a copy. Only the first {dir} of an argument is replaced.
    std::vector<std::string> Args() const {
        std::vector<std::string> args = GetParam().args;
        for (std::string& a : args)
            if (const auto at = a.find("{dir}"); at != std::string::npos) a.replace(at, 5, dir.path().string());
        return args;
    }
    TempDir dir;
};

TEST_P(BadCommandLineTest, GivesOneErrorLineAndStatusTwo) {
    const PelmoraResult r = PelmoraProcess::Run(Args());
    EXPECT_EQ(r.status, 2);
    const std::vector<std::string> lines = r.errLines();
    // Must be an ASSERT: the checks below read lines[0], which an empty list does not have.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(lines[0].rfind("ERROR ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().error), std::string::npos) << lines[0];
    EXPECT_EQ(r.out, "") << "nothing is traced when a run is refused";
}

// Each error is a fragment, enough to tell the reason for the refusal. 1e-50 and 1e300 are fine as
// doubles, but as floats they become 0 and infinity, so they are refused like those. Frames count
// from 0: a run of 3 ends with frame 2, and screenshot frame 3 is already past it.
const BadCommandLine kBadCommandLines[] = {
    {"DtZero", {"--headless", "--dt", "0"}, "--dt must be a number of seconds above 0 and at most 10, got '0'"},
    {"DtNegative", {"--headless", "--dt", "-1"}, "got '-1'"},
    {"DtNan", {"--headless", "--dt", "nan"}, "got 'nan'"},
    {"DtInfinite", {"--headless", "--dt", "inf"}, "got 'inf'"},
    {"DtNotANumber", {"--headless", "--dt", "abc"}, "got 'abc'"},
    {"DtTrailingText", {"--headless", "--dt", "0.02s"}, "got '0.02s'"},
    {"DtZeroAsFloat", {"--headless", "--dt", "1e-50"}, "got '1e-50'"},
    {"DtInfiniteAsFloat", {"--headless", "--dt", "1e300"}, "got '1e300'"},
    {"UnknownFlag", {"--headless", "--speed", "3"}, "--speed"},
    {"FramesWithSeconds", {"--headless", "--frames", "10", "--seconds", "1"}, "--frames excludes --seconds"},
    {"NegativeFrames", {"--headless", "--frames", "-3"}, "--frames must be a whole number"},
    {"FractionalFrames", {"--headless", "--frames", "2.5"}, "--frames must be a whole number"},
    {"BadSeed", {"--headless", "--seed", "x1"}, "--seed must be a whole number"},
    {"SceneWithSceneFile", {"--headless", "--scene", "menu", "--scene-file", "a.json"}, "excludes"},
    {"UnknownTraceObject", {"--headless", "--trace", "Nobody:transform.position"}, "no object \"Nobody\""},
    {"UnknownTransformProperty", {"--headless", "--trace", "Mover:transform.speed"}, "Mover:transform.speed"},
    {"UnknownTraceType", {"--headless", "--trace", "NoSuchType.speed"}, "NoSuchType.speed"},
    {"MalformedInputScript", {"--headless", "--input", "{dir}/bad.input"}, "bad.input:2:"},
    {"InputScriptReleasingAnUntouchedFinger",
     {"--headless", "--input", "{dir}/unbalanced.input"},
     "unbalanced.input:1:"},
    {"MissingInputScript", {"--headless", "--input", "{dir}/missing.input"}, "missing.input"},
    {"MissingSceneFile", {"--headless", "--scene-file", "{dir}/missing.json"}, "missing.json"},
    {"TraceOutInMissingFolder",
     {"--headless", "--trace", "Mover:transform.position", "--trace-out", "{dir}/no/t.csv"},
     "no/t.csv"},
    {"LogOutInMissingFolder", {"--headless", "--log-out", "{dir}/no/log.txt"}, "no/log.txt"},
    {"SettingsDirIsAFile", {"--headless", "--settings-dir", "{dir}/file"}, "not a folder"},
    {"NoDisplay", {"--frames", "3"}, "cannot open a window: no display"},
    {"ScreenshotFramePastTheRun",
     {"--headless", "--frames", "3", "--screenshot", "{dir}/shot.png", "--screenshot-frame", "3"},
     "--screenshot-frame 3 is past the last frame"},
    {"ScreenshotWithoutFrame", {"--headless", "--screenshot", "{dir}/shot.png"}, "--screenshot-frame"},
};

// Names each case after its row, such as DtZero, where gtest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Refused, BadCommandLineTest, ::testing::ValuesIn(kBadCommandLines),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CommandLineTest, ARefusedRunLeavesAnEarlierTraceFileAlone) {
    TempDir dir;
    const std::string trace = (dir.path() / "trace.csv").string();
    // Known content from before the run: opening the trace file for writing before the unknown
    // object is noticed would empty it.
    WriteFile(trace, "earlier\n");
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--trace", "Nobody:transform.position", "--trace-out", trace});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(ReadFile(trace), "earlier\n");
}

TEST(CommandLineTest, TheSettingsFolderIsReadAtStart) {
    TempDir dir;
    // Broken JSON serves as a probe: the program can only complain about it if it looked in this
    // folder. The run must still go on and end with status 0.
    WriteFile((dir.path() / "settings.json").string(), "{ not json");
    const PelmoraResult r = PelmoraProcess::Run({"--headless", "--frames", "1", "--settings-dir", dir.path().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("WARNING "), std::string::npos) << r.err;
    // The unreadable file is set aside where the settings live, so --settings-dir reached them.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json"));
    bool setAside = false;
    // Matches the start of the name only, leaving open what follows it; one such file is enough.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        setAside |= entry.path().filename().string().rfind("settings.json.corrupt", 0) == 0;
    EXPECT_TRUE(setAside);
}

TEST(CommandLineTest, ATraceThatCannotBeWrittenCompletelyGivesStatusOne) {
    // On Linux /dev/full opens normally but fails each write as if the disk were full. The run is
    // therefore not refused at the start with status 2, but ends with status 1.
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--frames", "200", "--trace", "Mover:transform.position", "--trace-out", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ERROR /dev/full: the trace could not be written completely"), std::string::npos) << r.err;
}

}  // namespace
