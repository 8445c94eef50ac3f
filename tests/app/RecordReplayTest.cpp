#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
        args.insert(args.end(), more.begin(), more.end());
        PelmoraResult r = PelmoraProcess::Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    int LogLinesWith(const std::string& trace, const std::string& text) const {
        int n = 0;
        for (const std::string& line : SplitLines(ReadFile(Path(trace + ".log"))))
            n += line.find(text) != std::string::npos;
        return n;
    }
    TempDir dir;
};

TEST_F(RecordReplayTest, ARecordedRideReplaysFrameForFrameWithItsSeed) {
    WriteFile(Path("live.input"), kLiveRide);
    Ride(Path("live.input"), "live.csv", {"--seed", "11", "--record", Path("ride.input")});
    const std::string recorded = ReadFile(Path("ride.input"));
    EXPECT_NE(recorded.find("# seed: 11\n# scene: ride\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("60 dt 0.0333"), std::string::npos) << recorded;

    // No --seed: the recording's own.
    Ride(Path("ride.input"), "replay.csv", {});
    EXPECT_EQ(LogLinesWith("replay.csv", "seed 11"), 1);
    EXPECT_EQ(LogLinesWith("replay.csv", "WARNING"), 0);
    const std::string live = ReadFile(Path("live.csv"));
    EXPECT_GT(SplitLines(live).size(), 200u);
    EXPECT_EQ(ReadFile(Path("replay.csv")), live);

    // Another build and another scene: said once each, and the ride plays on.
    std::string other = recorded;
    other.replace(other.find("# build: "), 9, "# build: elsewhere-");
    other.replace(other.find("# scene-version: "), 17, "# scene-version: 0");
    WriteFile(Path("other.input"), other);
    Ride(Path("other.input"), "other.csv", {});
    EXPECT_EQ(LogLinesWith("other.csv", "WARNING this replay was recorded on build elsewhere-"), 1);
    EXPECT_EQ(LogLinesWith("other.csv", "WARNING this replay was recorded on another version of its scene (ride)"), 1);
    EXPECT_EQ(ReadFile(Path("other.csv")), live);
}

TEST_F(RecordReplayTest, ARecordingThatCannotBeWrittenRefusesTheRun) {
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--frames", "1", "--record", Path("missing/ride.input")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--record " + Path("missing/ride.input") + ": "), std::string::npos) << r.err;
    const PelmoraResult same =
        PelmoraProcess::Run({"--headless", "--frames", "1", "--record", Path("x.csv"), "--trace-out", Path("x.csv")});
    EXPECT_EQ(same.status, 2) << same.err;
}

TEST(ReplayFolderTest, KeepsTheNewestTenAndNothingElseIsTouched) {
    TempDir dir;
    const fs::path folder = dir.path();
    for (int i = 0; i < 13; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "2027-01-02_14-%02d-00.input", i);
        WriteFile((folder / name).string(), "");
    }
    WriteFile((folder / "notes.input").string(), "");
    WriteFile((folder / "2027-01-01_00-00-00.txt").string(), "");
    ReplayFolder::Prune(folder);
    EXPECT_FALSE(fs::exists(folder / "2027-01-02_14-02-00.input"));
    EXPECT_TRUE(fs::exists(folder / "2027-01-02_14-03-00.input"));
    EXPECT_TRUE(fs::exists(folder / "notes.input"));
    EXPECT_TRUE(fs::exists(folder / "2027-01-01_00-00-00.txt"));
    EXPECT_EQ(ReplayFolder::Latest(folder), folder / "2027-01-02_14-12-00.input");

    // A second ride within the same second gets a name of its own, sorting after the first.
    const fs::path first = ReplayFolder::NewFile(folder);
    WriteFile(first.string(), "");
    const fs::path second = ReplayFolder::NewFile(folder);
    EXPECT_NE(second, first);
    EXPECT_LT(first.filename().string(), second.filename().string());
}

TEST(ReplayFolderTest, LivesInTheUsersDataFolder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string saved = data ? data : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(ReplayFolder::Path(), fs::path("/data/home/Pelmora/Replays"));
    // A relative one is not a place to write to.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", "/home/rider", 1);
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
