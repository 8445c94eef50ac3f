// Command lines that once ran forever, clobbered a file, died without a word or reported success:
// each gets one clear error line and the right exit status, and leaves the files it names alone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

// Read back and compared byte for byte after each run, so a row that writes over w.input fails
// even if its error line is right. Because link.input points at the same file, a write through the
// link shows up here too.
constexpr const char* kScript = "0 key_down W\n";
// One mover; its file must survive every row.
constexpr const char* kScene =
    R"({ "objects": [ { "name": "Rider", "components": [ { "type": "DemoMover", "motion": { "speed": 3 } } ] } ] })";
// Two bikes whose stored gear list is shorter than the template's.
constexpr const char* kTwoBikes = R"({ "objects": [
  { "name": "Ground", "components": [ { "type": "BoxCollider", "size": [ 400, 1, 400 ], "center": [ 0, -0.5, 0 ] } ] },
  { "template": "@templates/bikes/kestrel.json", "name": "A",
    "overrides": { "#.:Kestrel.KestrelBikeController": { "gearSpeeds": [ 40, 80 ] } } },
  { "template": "@templates/bikes/kestrel.json", "name": "B", "transform": { "position": [ 5, 0, 0 ] },
    "overrides": { "#.:Kestrel.KestrelBikeController": { "gearSpeeds": [ 40, 80 ] } } } ] })";

// Picks how the program is started: ClosedPipe goes through RunIntoClosedPipe, for the row whose
// trace must fail with "Broken pipe", and File through the ordinary Run.
enum class Output { File, ClosedPipe };

// One row of the table, filled by position. The last two fields have defaults, so a row that sets
// unprivileged has to spell out its Output first, as the locked folder's row does.
struct HostileFlags {
    const char* name;
    std::vector<std::string> args;  // "{dir}" stands for the scratch folder
    // 2 for a run that is refused, where the error must be the only line on standard error; 1 for
    // a run whose output could not be written in full, where other lines may stand beside the
    // error.
    int status;
    const char* error;  // found in the one ERROR line
    Output output = Output::File;
    bool unprivileged = false;  // root writes into any folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileFlags; without it a failure would print the row as raw bytes.
void PrintTo(const HostileFlags& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture for each row, so each row gets its own scratch folder with
// freshly written files, and damage done by one row can't reach the next.
class HostileFlagTest : public ::testing::TestWithParam<HostileFlags> {
protected:
    void SetUp() override {
        WriteFile(Path("w.input"), kScript);
        WriteFile(Path("scene.json"), kScene);
        WriteFile(Path("two-bikes.json"), kTwoBikes);
        // A second name for the script whose text doesn't match the first. The rows that write to
        // link.input while reading w.input expect the clash to be found all the same, which
        // comparing the two paths as strings would miss.
        std::filesystem::create_symlink(Path("w.input"), Path("link.input"));
        std::filesystem::create_directory(Path("folder"));
        std::filesystem::create_directory(Path("locked"));
        // Read and search but no write: the folder can be found and looked into, yet creating
        // shot.png in it fails with "Permission denied". These bits replace the folder's mode
        // rather than adding to it.
        std::filesystem::permissions(Path("locked"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // Swaps each "{dir}" (5 characters) for the scratch folder's path. The search resumes where
    // the path was put in, so that path must not itself contain the marker. Expected messages go
    // through here as well as arguments, since many quote a full path.
    std::string InDir(std::string text) const {
        for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at))
            text.replace(at, 5, dir.path().string());
        return text;
    }
    // The table is built before a scratch folder exists, so the paths can only be filled in here,
    // once the fixture has its own.
    std::vector<std::string> Args() const {
        std::vector<std::string> args;
        for (const std::string& a : GetParam().args) args.push_back(InDir(a));
        return args;
    }
    TempDir dir;
};

TEST_P(HostileFlagTest, GivesOneErrorLineTheRightStatusAndLeavesTheInputsAlone) {
    const HostileFlags& c = GetParam();
    // Root passes the permission check on the locked folder, so the refusal this row waits for
    // would never come. The row is skipped before the program starts.
    if (c.unprivileged && ::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    const PelmoraResult r =
        c.output == Output::ClosedPipe ? PelmoraProcess::RunIntoClosedPipe(Args()) : PelmoraProcess::Run(Args());
    EXPECT_EQ(r.status, c.status) << r.err;
    std::vector<std::string> errors;
    // rfind with position 0 matches only at the start of the line, so a line that merely mentions
    // ERROR further on is not counted.
    for (const std::string& line : r.errLines())
        if (line.rfind("ERROR ", 0) == 0) errors.push_back(line);
    // Fatal, unlike the checks around it, because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u) << r.err;
    EXPECT_NE(errors[0].find(InDir(c.error)), std::string::npos) << errors[0];
    // Together with the count above, this means the error is the whole of standard error: no
    // start-up or closing line may surround a refusal.
    if (c.status == 2) {
        EXPECT_EQ(r.errLines().size(), 1u) << "a refusal says nothing else: " << r.err;
    }
    EXPECT_EQ(ReadFile(Path("w.input")), kScript);
    EXPECT_EQ(ReadFile(Path("scene.json")), kScene);
}

// Has to stand before kHostileFlags: objects at namespace scope in one file are initialised in the
// order they are defined, and the table's rows call Run, which reads this.
const std::string kRun[] = {"--headless", "--frames", "3"};

std::vector<std::string> Run(std::vector<std::string> more) {
    std::vector<std::string> args(std::begin(kRun), std::end(kRun));
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Puts the row's own flags between the common ones and the screenshot pair. Frame 1 lies within
// the three frames of kRun, so a refusal can't be blamed on a frame the run never reaches.
std::vector<std::string> Shot(const std::string& file, std::vector<std::string> more = {}) {
    more.insert(more.end(), {"--screenshot", file, "--screenshot-frame", "1"});
    return Run(more);
}

// Each error is a substring, so a row may quote just the part that matters. Some rows sit right
// beside a limit: 10.001 is refused where 10 is the longest step. /dev/full can be opened but
// fails on writing, which is why the log sent there ends in status 1, while the same device as a
// screenshot is refused with 2.
const HostileFlags kHostileFlags[] = {
    {"DtFarBeyondAFrame", Run({"--dt", "1e37"}), 2,
     "--dt must be a number of seconds above 0 and at most 10, got '1e37'"},
    {"DtJustBeyondTheLongestFrame", Run({"--dt", "10.001"}), 2, "got '10.001'"},
    {"EmptyFrames", {"--headless", "--frames", ""}, 2, "--frames: empty value"},
    {"EmptyDt", Run({"--dt", ""}), 2, "--dt: empty value"},
    {"EmptySeed", Run({"--seed", ""}), 2, "--seed: empty value"},
    {"EmptyInput", Run({"--input", ""}), 2, "--input: empty value"},
    {"EmptyScene", Run({"--scene", ""}), 2, "--scene: empty value"},
    {"EmptySceneFile", Run({"--scene-file", ""}), 2, "--scene-file: empty value"},
    {"EmptyTrace", Run({"--trace", ""}), 2, "--trace: empty value"},
    {"EmptyTraceOut", Run({"--trace", "Mover:transform.position", "--trace-out", ""}), 2, "--trace-out: empty value"},
    {"EmptyLogOut", Run({"--log-out", ""}), 2, "--log-out: empty value"},
    {"EmptySet", Run({"--set", ""}), 2, "--set: empty value"},
    {"EmptySettingsDir", Run({"--settings-dir", ""}), 2, "--settings-dir: empty value"},
    {"SetIndexPastTheStoredArrayOfEveryBike",
     Run({"--scene-file", "{dir}/two-bikes.json", "--set", "Kestrel.KestrelBikeController.gearSpeeds[3]=5"}), 2,
     "--set Kestrel.KestrelBikeController.gearSpeeds[3]: index 3 is past the end of an array of 2"},
    {"SetARequiredReferenceToNull",
     Run({"--scene-file", "{dir}/two-bikes.json", "--set", "Kestrel.KestrelBikeController.bikeReferences.BikeRb=null"}),
     2, "is a reference the component cannot work without; it cannot be null"},
    {"LogOutFull", Run({"--log-out", "/dev/full"}), 1, "/dev/full: the log could not be written completely"},
    {"TraceOutIsTheInput", Run({"--input", "{dir}/w.input", "--trace-out", "{dir}/w.input"}), 2,
     "--trace-out {dir}/w.input names the same file as --input"},
    {"TraceOutIsTheSceneFile", Run({"--scene-file", "{dir}/scene.json", "--trace-out", "{dir}/./scene.json"}), 2,
     "names the same file as --scene-file"},
    {"LogOutLinksToTheInput", Run({"--input", "{dir}/w.input", "--log-out", "{dir}/link.input"}), 2,
     "--log-out {dir}/link.input names the same file as --input"},
    {"AudioOutIsTheSceneFile", Run({"--scene-file", "{dir}/scene.json", "--audio-out", "{dir}/scene.json"}), 2,
     "--audio-out {dir}/scene.json names the same file as --scene-file"},
    {"TraceOutIsTheLogOut", Run({"--trace-out", "{dir}/run.txt", "--log-out", "{dir}/folder/../run.txt"}), 2,
     "names the same file as --log-out"},
    {"TraceIntoAClosedPipe",
     {"--headless", "--frames", "100000", "--trace", "Mover:transform.position"},
     1,
     "standard output: the trace could not be written completely: Broken pipe",
     Output::ClosedPipe},
    {"InputIsAFolder", Run({"--input", "{dir}/folder"}), 2, "folder: is a folder, not an input script"},
    // A screenshot replaces its file at the end of the run: it is checked with the other outputs, and
    // where it cannot be written the run is refused before it starts.
    {"ScreenshotIsTheSceneFile", Shot("{dir}/scene.json", {"--scene-file", "{dir}/scene.json"}), 2,
     "--screenshot {dir}/scene.json names the same file as --scene-file"},
    {"ScreenshotLinksToTheInput", Shot("{dir}/link.input", {"--input", "{dir}/w.input"}), 2,
     "--screenshot {dir}/link.input names the same file as --input"},
    {"ScreenshotIsTheTraceOut", Shot("{dir}/run.csv", {"--trace-out", "{dir}/run.csv"}), 2,
     "--trace-out {dir}/run.csv names the same file as --screenshot"},
    {"ScreenshotIsTheLogOut", Shot("{dir}/run.log", {"--log-out", "{dir}/./run.log"}), 2,
     "--log-out {dir}/./run.log names the same file as --screenshot"},
    {"ScreenshotIsTheAudioOut", Shot("{dir}/folder/../run.wav", {"--audio-out", "{dir}/run.wav"}), 2,
     "--audio-out {dir}/run.wav names the same file as --screenshot"},
    {"ScreenshotIsANullDevice", Shot("/dev/null"), 2,
     "--screenshot /dev/null: not a regular file (a link, a device, a pipe or a folder is never replaced)"},
    {"ScreenshotIsAFullDevice", Shot("/dev/full"), 2, "--screenshot /dev/full: not a regular file"},
    {"ScreenshotIsStandardOutput", Shot("/dev/stdout"), 2, "--screenshot /dev/stdout: not a regular file"},
    {"ScreenshotIsALink", Shot("{dir}/link.input"), 2, "--screenshot {dir}/link.input: not a regular file"},
    {"ScreenshotIsAFolder", Shot("{dir}/folder"), 2, "--screenshot {dir}/folder: not a regular file"},
    {"ScreenshotInAMissingFolder", Shot("{dir}/missing/shot.png"), 2,
     "--screenshot {dir}/missing/shot.png: there is no folder {dir}/missing"},
    {"ScreenshotUnderAFile", Shot("{dir}/w.input/shot.png"), 2, "there is no folder {dir}/w.input"},
    {"ScreenshotInAFolderThatCannotBeWritten", Shot("{dir}/locked/shot.png"), 2,
     "--screenshot {dir}/locked/shot.png: cannot write into the folder {dir}/locked: Permission denied", Output::File,
     true},
};

// The row's name becomes the end of the test's name, so it has to be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Refused, HostileFlagTest, ::testing::ValuesIn(kHostileFlags),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
