// The bike template's chase cameras as rendered: each keeps the riding bike near the middle of the
// picture, and a blend between two of them moves the picture for exactly the time it is given.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "PngFile.h"

namespace {

using platform::Color32;
using platform::Texture2D;

const std::string kScene = std::string(PELMORA_SOURCE_DIR) + "/tests/app/scenes/chase.json";

class ChaseCameraShotTest : public ::testing::Test {
protected:
    // The picture after frame, of a run of this input script (60 frames a second, 640 x 360).
    Texture2D Shot(const std::string& script, int frame, const std::vector<std::string>& extra = {}) {
        const std::string input = (dir.path() / "shot.input").string(), shot = (dir.path() / "shot.png").string();
        WriteFile(input, script);
        std::vector<std::string> args = {"--headless",
                                         "--scene-file",
                                         kScene,
                                         "--frames",
                                         std::to_string(frame + 1),
                                         "--dt",
                                         "0.0166666667",
                                         "--seed",
                                         "5",
                                         "--input",
                                         input,
                                         "--screen-size",
                                         "640x360",
                                         "--screenshot",
                                         shot,
                                         "--screenshot-frame",
                                         std::to_string(frame)};
        args.insert(args.end(), extra.begin(), extra.end());
        const PelmoraResult r = PelmoraProcess::Run(args);
        if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) skipped = true;
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadPng(shot);
    }
    // Presses of C, one every four frames from frame 4.
    static std::string Switches(int count, const std::string& then = "") {
        std::string s = then;
        for (int i = 1; i <= count; ++i)
            s += std::to_string(4 * i) + " key_down C\n" + std::to_string(4 * i + 1) + " key_up C\n";
        return s;
    }
    // Mean difference of two pictures, in levels of 0..255 per channel.
    static double Difference(const Texture2D& a, const Texture2D& b) {
        double sum = 0.0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
        return sum / (3.0 * a.width() * a.height());
    }

    TempDir dir;
    bool skipped = false;
};

TEST_F(ChaseCameraShotTest, EachChaseCameraKeepsTheRidingBikeNearTheMiddle) {
    const char* cameras[] = {"near chase", "far chase", "low side"};
    for (int camera = 0; camera < 3; ++camera) {
        // Full throttle from the start; two seconds in, the bike is well under way.
        const Texture2D picture = Shot(Switches(camera, "0 key_down W\n"), 120);
        if (skipped) GTEST_SKIP() << "no offscreen OpenGL here";
        ASSERT_EQ(picture.width(), 640);
        // The bike's pixels: its red body and its near-black tyres (nothing else in the scene is either).
        int count = 0;
        double sx = 0.0, sy = 0.0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const Color32 p = picture.GetPixel(x, y);
                const bool body = p.r > 110 && p.g < 60 && p.b < 60;
                const bool tyre = p.r < 45 && p.g < 45 && p.b < 45;
                if (!body && !tyre) continue;
                ++count;
                sx += x;
                sy += y;
            }
        ASSERT_GT(count, 100) << cameras[camera] << ": the bike is in the picture";
        EXPECT_NEAR(sx / count / picture.width(), 0.5, 0.12) << cameras[camera];
        EXPECT_NEAR(sy / count / picture.height(), 0.5, 0.15) << cameras[camera];
    }
}

TEST_F(ChaseCameraShotTest, ABlendMovesThePictureForTheTimeItIsGivenAndNoLonger) {
    // The bike is held still; C at frame 60 starts a one-second blend to the far chase camera, which
    // is done on frame 119 (the switching frame is its first sixtieth).
    const std::string script = "60 key_down C\n61 key_up C\n";
    const std::vector<std::string> blend = {"--set", "CameraDirector.defaultBlend=1", "--set",
                                            "Rigidbody.isKinematic=true"};
    const Texture2D before = Shot(script, 59, blend);
    if (skipped) GTEST_SKIP() << "no offscreen OpenGL here";
    const Texture2D halfway = Shot(script, 90, blend);
    const Texture2D lastStep = Shot(script, 118, blend);
    const Texture2D done = Shot(script, 119, blend);
    const Texture2D later = Shot(script, 140, blend);
    EXPECT_GT(Difference(before, later), 1.0) << "the two cameras show different pictures";
    EXPECT_GT(Difference(halfway, before), 0.5);
    EXPECT_GT(Difference(halfway, later), 0.5);
    // A still picture may still differ in a pixel's rounding of the shadow filter, well below a frame's
    // step of the blend (about 0.004 here).
    constexpr double kStill = 1e-4;
    EXPECT_GT(Difference(lastStep, later), 10 * kStill) << "still moving a frame before the end";
    EXPECT_LT(Difference(done, later), kStill) << "at rest from the blend's last frame on";
}

}  // namespace
