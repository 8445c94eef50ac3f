// The rider as a player sees it: seated on the riding bike in the chase camera's picture, and thrown
// off as a ragdoll lying by the barrier it hit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "PngFile.h"
#include "tests/services/support/LocalServers.h"

namespace {

using platform::Color32;
using platform::Texture2D;

const std::string kScenes = std::string(PELMORA_SOURCE_DIR) + "/tests/app/scenes/";

// The suit's red: strongly red, little green or blue (the barrier is orange, the ground green).
bool SuitRed(Color32 p) { return p.r > 150 && p.g < 70 && p.b < 70; }

// Positions are kept as fractions of the picture, so the limits in the tests do not depend on its
// size in pixels.
struct RedPixels {
    int count = 0;
    double meanX = 0.0, meanY = 0.0;  // 0..1 across the picture, y up
};

// Visits each pixel once, sums the fractional positions of the red ones and divides by their count
// at the end. In a 640x360 picture a red pixel at x = 320, y = 90 adds 0.5 and 0.25.
RedPixels FindRed(const Texture2D& picture) {
    RedPixels red;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (SuitRed(picture.GetPixel(x, y))) {
                ++red.count;
                red.meanX += double(x) / picture.width();
                red.meanY += double(y) / picture.height();
            }
    // Without red pixels the means stay 0 instead of becoming 0 / 0. A mean of 0 would still pass
    // an upper limit, so a test has to check the count as well.
    if (red.count > 0) red.meanX /= red.count, red.meanY /= red.count;
    return red;
}

class RiderShotTest : public ::testing::Test {
protected:
    // The ride's connectivity probe finds a page here, so that no offline panel covers the picture.
    void SetUp() override { ::setenv("PELMORA_PROBE_URL", online.url().c_str(), 1); }
    // The environment belongs to the whole test process; left set, the variable would point later
    // tests at a server that ended with this fixture.
    void TearDown() override { ::unsetenv("PELMORA_PROBE_URL"); }

    // Plays the scene with the throttle held and returns the picture of the given frame. Frames
    // count from 0, so the run needs one more than the frame's number: frame 100 takes 101 frames.
    // The fixed frame time and seed keep the moment in the picture the same from run to run.
    Texture2D Shot(const std::vector<std::string>& scene, int frame, const std::vector<std::string>& traces = {}) {
        const std::string input = (dir.path() / "w.input").string(), shot = (dir.path() / "shot.png").string();
        // There is no key_up, so W stays down from frame 0 to the end.
        WriteFile(input, "0 key_down W\n");
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         std::to_string(frame + 1),
                                         "--dt",
                                         "0.0166666667",
                                         "--seed",
                                         "3",
                                         "--input",
                                         input,
                                         "--screen-size",
                                         "640x360",
                                         "--screenshot",
                                         shot,
                                         "--screenshot-frame",
                                         std::to_string(frame),
                                         "--trace-out",
                                         trace()};
        args.insert(args.end(), scene.begin(), scene.end());
        // Each traced field needs a --trace of its own in front of it.
        for (const std::string& t : traces) args.insert(args.end(), {"--trace", t});
        const PelmoraResult r = PelmoraProcess::Run(args);
        if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) skipped = true;
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadPng(shot);
    }
    std::string trace() const { return (dir.path() / "trace.csv").string(); }

    test_servers::HttpServer online;
    TempDir dir;
    bool skipped = false;
};

TEST_F(RiderShotTest, TheRiderSitsOnTheRidingBikeInTheMiddleOfTheChasePicture) {
    // Frame 100 comes about 1.7 s into the ride at 60 frames a second.
    const Texture2D shot = Shot({"--scene", "track"}, 100);
    if (skipped) GTEST_SKIP() << "no offscreen OpenGL here";
    const RedPixels red = FindRed(shot);
    EXPECT_GT(red.count, 400) << "the rider's suit and the bike's body";
    EXPECT_NEAR(red.meanX, 0.5, 0.12);
    EXPECT_GT(red.meanY, 0.15) << "above the bottom edge";
    EXPECT_LT(red.meanY, 0.6) << "below the horizon";
}

TEST_F(RiderShotTest, AfterAHardHitTheRagdollLiesOnTheGroundByTheBarrier) {
    const Texture2D shot =
        Shot({"--scene-file", kScenes + "crash.json"}, 330, {"Kestrel.RagdollActivator.isRagdollActivated"});
    if (skipped) GTEST_SKIP() << "no offscreen OpenGL here";
    const std::vector<Row> rows = ReadCsv(ReadFile(trace()));
    // Frames 0 to 330 make 331 rows, and the header is one more.
    ASSERT_EQ(rows.size(), 332u);
    // Cells 0 and 1 hold the frame and the time, so the only traced field is in cell 2.
    EXPECT_EQ(rows.back()[2], "1") << "the barrier crashed the bike";
    const RedPixels red = FindRed(shot);
    EXPECT_GT(red.count, 100) << "the thrown rider and the dummy bike";
    EXPECT_LT(red.meanY, 0.55) << "lying below the horizon, not standing in the air";
}

}  // namespace
