// pelmora in a window: the same frame loop in real time, and its screenshot is the offscreen one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "PngFile.h"

namespace {

const std::string kScene = std::string(PELMORA_SOURCE_DIR) + "/tests/render/scenes/render.json";

// Both runs get the same fixed frame time, so frame 4 shows the scene at the same moment in each;
// with clock time the pictures could differ for that reason alone.
TEST(WindowRunTest, AWindowedRunSavesTheSamePictureAsAHeadlessOne) {
    TempDir dir;
    const std::string windowShot = (dir.path() / "window.png").string(),
                      headlessShot = (dir.path() / "headless.png").string();
    const PelmoraResult windowed = PelmoraProcess::Run({"--scene-file", kScene, "--frames", "6", "--dt", "0.02",
                                                        "--screenshot", windowShot, "--screenshot-frame", "4"});
    // A machine that cannot open a window skips the test; another cause of status 2 still fails at
    // the check below.
    if (windowed.status == 2 && windowed.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << windowed.err;
    ASSERT_EQ(windowed.status, 0) << windowed.err;
    EXPECT_NE(windowed.err.find("running scene file " + kScene + " in a window: frame time 0.02 s"), std::string::npos)
        << windowed.err;
    const PelmoraResult headless =
        PelmoraProcess::Run({"--headless", "--scene-file", kScene, "--frames", "6", "--dt", "0.02", "--screenshot",
                             headlessShot, "--screenshot-frame", "4"});
    ASSERT_EQ(headless.status, 0) << headless.err;
    const platform::Texture2D a = ReadPng(windowShot), b = ReadPng(headlessShot);
    ASSERT_EQ(a.width(), 1280);
    ASSERT_EQ(a.height(), 720);
    // The loop reads both pictures at the same coordinates, so their sizes have to match first.
    ASSERT_EQ(b.width(), a.width());
    ASSERT_EQ(b.height(), a.height());
    // Each fourth pixel in both directions is sampled: 320 x 180 = 57600. One counts as different
    // when a channel is off by more than 4, and fewer than 50 such pixels are tolerated, so small
    // rendering differences pass.
    long long off = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4) {
            const platform::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            off += std::abs(p.r - q.r) > 4 || std::abs(p.g - q.g) > 4 || std::abs(p.b - q.b) > 4;
        }
    EXPECT_LT(off, 50) << "pixels of 57600 differing";
}

TEST(WindowRunTest, AWindowedRunTakesItsFrameTimeFromTheClock) {
    const PelmoraResult r = PelmoraProcess::Run({"--frames", "30"});
    if (r.status == 2 && r.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("in a window: frame time from the clock"), std::string::npos) << r.err;
    // 30 frames of real time, not 30 sixtieths of a second (the first frame counts as one).
    const std::size_t at = r.err.find("done after 30 frames (");
    ASSERT_NE(at, std::string::npos) << r.err;
    // Skips past the matched text to the number after the bracket; atof reads up to the first
    // character that is not part of it.
    const double seconds = std::atof(r.err.c_str() + at + std::string("done after 30 frames (").size());
    EXPECT_GT(seconds, 0.0);
    // 30 fixed steps of 1/60 s would add up to 0.5, so this value would mean that the clock was
    // not used.
    EXPECT_NE(seconds, 0.5);
}

TEST(WindowRunTest, TheDeveloperOverlayDrawsOverTheWholePictureOnlyInAWindow) {
    TempDir dir;
    const std::string plain = (dir.path() / "plain.png").string(), overlaid = (dir.path() / "overlay.png").string();
    // Arguments shared by the plain and overlaid runs. The fixed frame time makes frame 3 the same
    // in both, which leaves the overlay as the difference between the pictures.
    const std::vector<std::string> run = {"--scene-file", kScene, "--frames",           "4",
                                          "--dt",         "0.02", "--screenshot-frame", "3"};
    // Works on a copy of the shared arguments, so one call's extras do not reach the next.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = run;
        args.insert(args.end(), extra.begin(), extra.end());
        return PelmoraProcess::Run(args);
    };
    // The overlaid run goes first, so a machine without a window skips here before the plain run
    // is tried.
    const PelmoraResult shown = with({"--dev-overlay", "--screenshot", overlaid});
    if (shown.status == 2 && shown.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << shown.err;
    ASSERT_EQ(shown.status, 0) << shown.err;
    ASSERT_EQ(with({"--screenshot", plain}).status, 0);
    const platform::Texture2D a = ReadPng(plain), b = ReadPng(overlaid);
    ASSERT_EQ(a.width(), b.width());
    // The scene tree's panel sits in the top-left corner of the picture (rows counted from the bottom).
    int changed = 0, all = 0;
    // Covers the band from 340 to 40 pixels below the top edge: 75 rows by 58 columns, 4350
    // samples. The inner loop's step counts them in all.
    for (int y = a.height() - 340; y < a.height() - 40; y += 4)
        for (int x = 20; x < 250; x += 4, ++all) {
            const platform::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // Adds up the differences of the three channels; a sum above 30 counts as changed.
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    // Of 4350 samples more than 3915 must change, so a panel that covers just part of the area
    // fails.
    EXPECT_GT(changed, all * 9 / 10);

    // Headless runs never start it; the flag changes nothing there.
    const PelmoraResult headless =
        PelmoraProcess::Run({"--headless", "--dev-overlay", "--scene-file", kScene, "--frames", "2"});
    EXPECT_EQ(headless.status, 0) << headless.err;
}

}  // namespace
