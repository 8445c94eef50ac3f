// The ride scene's services through the executable: the connectivity probe pointed at a local server
// by the device layer's setting, the panel it raises, and PHOTO saving into the pictures folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "tests/services/support/LocalServers.h"

namespace {

class ServicesRunTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("PELMORA_PROBE_URL");
        ::unsetenv("XDG_PICTURES_DIR");
    }
    // The ride for frames, its probe's flag traced; the log's lines.
    std::vector<std::string> Ride(const std::string& probe, int frames, const std::string& input = "",
                                  const std::vector<std::string>& more = {}) {
        ::setenv("PELMORA_PROBE_URL", probe.c_str(), 1);
        const std::string log = (dir.path() / "run.log").string(), script = (dir.path() / "run.input").string();
        WriteFile(script, input);
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "ride",
                                         "--frames",
                                         std::to_string(frames),
                                         "--dt",
                                         "0.02",
                                         "--input",
                                         script,
                                         "--log-out",
                                         log,
                                         "--trace",
                                         "Services:InternetCheck.isConnected",
                                         "--trace-out",
                                         trace()};
        args.insert(args.end(), more.begin(), more.end());
        const PelmoraResult r = PelmoraProcess::Run(args);
        if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) skipped = true;
        EXPECT_TRUE(r.status == 0 || skipped) << r.err;
        return SplitLines(ReadFile(log));
    }
    std::string trace() const { return (dir.path() / "trace.csv").string(); }
    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }

    TempDir dir;
    bool skipped = false;
};

TEST_F(ServicesRunTest, TheProbeGoesWhereTheDeviceLayerSaysAndThePanelFollowsIt) {
    test_servers::HttpServer online(200);
    // Long enough in frames (20 s of game time, four probes) for a probe of a loaded machine to come back,
    // and short enough for the sanitizer build's city ride within the run's time limit.
    std::vector<std::string> lines = Ride(online.url(), 1000);
    EXPECT_GE(Count(lines, "INFO Internet connection available"), 1);
    EXPECT_LE(Count(lines, "INFO Internet connection available"), online.requests());
    EXPECT_EQ(Count(lines, "INFO Can't play without an internet connection"), 0);

    test_servers::HttpServer down(500);
    lines = Ride(down.url(), 1000);
    ASSERT_GE(Count(lines, "INFO No internet connection"), 1);
    // From the frame after the failed probe on, the gate's line every frame.
    const std::vector<Row> rows = ReadCsv(ReadFile(trace()));
    int offlineFrames = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) offlineFrames += rows[i].back() == "0";
    EXPECT_GT(offlineFrames, 0);
    EXPECT_EQ(Count(lines, "INFO Can't play without an internet connection"), offlineFrames - 1);
}

TEST_F(ServicesRunTest, ThePhotoButtonSavesIntoThePicturesFolderOnlyWhereThereIsAPicture) {
    test_servers::HttpServer online(200);
    const std::filesystem::path pictures = dir.path() / "Pictures";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    // Headless without a picture there is no screen: one error and nothing is written.
    std::vector<std::string> lines = Ride(online.url(), 30, "10 click ScreenshotButton\n");
    EXPECT_EQ(Count(lines, "ERROR Screenshot not taken: there is no screen to capture"), 1);
    EXPECT_FALSE(std::filesystem::exists(pictures));

    // Drawn offscreen (as for --screenshot), the press saves a file and says where.
    const std::string shot = (dir.path() / "screen.png").string();
    lines = Ride(online.url(), 30, "10 click ScreenshotButton\n", {"--screenshot", shot, "--screenshot-frame", "20"});
    if (skipped) GTEST_SKIP() << "no offscreen OpenGL";
    const std::filesystem::path folder = pictures / "Pelmora" / "Screenshots";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Count(lines, "INFO Screenshot saved to: " + files[0].string()), 1);
}

TEST_F(ServicesRunTest, TheRidesAdAndProfileButtonsAreWired) {
    test_servers::HttpServer online(200);
    const std::filesystem::path opener = dir.path() / "opener";
    WriteFile(opener.string(), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.txt\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ::setenv("PELMORA_URL_OPENER", opener.c_str(), 1);
    const std::vector<std::string> lines =
        Ride(online.url(), 60,
             "5 click YourButtonName\n20 click YourButtonName\n30 click AdCloseButton\n40 click ProfileButton\n");
    ::unsetenv("PELMORA_URL_OPENER");
    // The second click reaches the button beneath the ad's panel (a script presses by name): the ad is
    // up, and a shown ad cannot be shown again.
    EXPECT_EQ(Count(lines, "INFO Interstitial Ad is not ready yet."), 1);
    EXPECT_EQ(Count(lines, "INFO Interstitial Ad closed."), 1);
    EXPECT_EQ(Count(lines, "INFO Interstitial ad loaded successfully."), 2) << "the first, and the one after closing";
    for (int i = 0; i < 200 && !std::filesystem::exists(opener.string() + ".txt"); ++i) ::usleep(10000);
    EXPECT_EQ(ReadFile(opener.string() + ".txt"), "https://www.instagram.com/pelmora.game/\n");
}

}  // namespace
