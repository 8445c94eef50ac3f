// pelmora --screenshot without a window: a PNG of the offscreen picture of the chosen frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "PngFile.h"

namespace {

const std::string kScene = std::string(PELMORA_SOURCE_DIR) + "/tests/render/scenes/render.json";

// The run goes on for four frames but the picture is the one of frame index 2, so the test covers
// a capture taken before the last frame.
TEST(ScreenshotTest, AHeadlessRunSavesThePictureOfItsFrame) {
    TempDir dir;
    const std::string shot = (dir.path() / "shot.png").string();
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--scene-file", kScene, "--frames", "4", "--screenshot", shot, "--screenshot-frame", "2"});
    // Status 2 is also what a refused option gives, so the message must match as well; a bad
    // argument then fails the test instead of skipping it.
    if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    int channels = 0;
    const platform::Texture2D picture = ReadPng(shot, &channels);
    ASSERT_EQ(picture.width(), 1280);
    ASSERT_EQ(picture.height(), 720);
    EXPECT_EQ(channels, 3);
    // The scene's sky, blue above and paler toward the horizon, over its grey ground.
    const platform::Color32 top = picture.GetPixel(640, 715), low = picture.GetPixel(200, 500);
    // Rows count from the bottom: y 60 lies on the ground, while 715 of 720 is near the top of the
    // sky.
    const platform::Color32 ground = picture.GetPixel(640, 60);
    EXPECT_GT(top.b, top.r + 30);
    EXPECT_GT(low.r, top.r + 15);
    // Grey means red and blue are close: at most 15 apart.
    EXPECT_LT(std::abs(ground.r - ground.b), 16);
    EXPECT_LT(ground.b, low.b);
    EXPECT_FALSE(std::filesystem::exists(shot + ".partial"));
}

// The old temporary name, a link to another file: never written through, the picture replaces only
// its own file, and nothing of the write is left beside it.
TEST(ScreenshotTest, ALinkAtATemporaryNameIsNeverWrittenThrough) {
    TempDir dir;
    const std::string shot = (dir.path() / "shot.png").string(), victim = (dir.path() / "victim").string();
    WriteFile(victim, "keep");
    WriteFile(shot, "an older picture");
    std::filesystem::create_symlink(victim, shot + ".partial");
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--scene-file", kScene, "--frames", "2", "--screenshot", shot, "--screenshot-frame", "1"});
    if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_EQ(ReadPng(shot).width(), 1280);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 3u) << "a temporary file was left";
}

// Sizes beyond what the driver can draw, or beyond the memory one image may take, are refused before
// the run with one line.
TEST(ScreenshotTest, AScreenTooLargeToDrawIsRefusedBeforeTheRun) {
    TempDir dir;
    const std::string shot = (dir.path() / "shot.png").string();
    const PelmoraResult r = PelmoraProcess::Run({"--headless", "--frames", "2", "--screen-size", "16384x16384",
                                                 "--screenshot", shot, "--screenshot-frame", "1"});
    if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    // Past this driver's largest image, or past the memory bound (3072 MiB of 1024) where it allows it.
    EXPECT_EQ(r.errLines()[0].rfind("ERROR --screen-size 16384x16384: an image of 16384 by 16384 pixels ", 0), 0u)
        << r.errLines()[0];
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
