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

TEST(ScreenshotTest, APictureThatCannotBeSavedGivesStatusOne) {
    TempDir dir;
    // Nothing creates the "missing" folder, so the picture has no place to be written.
    const std::string shot = (dir.path() / "missing" / "shot.png").string();
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--frames", "2", "--screenshot", shot, "--screenshot-frame", "0"});
    if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ERROR --screenshot " + shot + ": cannot write the file"), std::string::npos) << r.err;
}

}  // namespace
