// The kit's vehicles as a player sees them: each with its rider in the kit scene, seen from the side
// after a turn; a skid trail behind a braking motocross; and a rider thrown over a crate, lying apart
// from the vehicle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "PngFile.h"

namespace {

using platform::Color32;
using platform::Texture2D;

const std::string kScenes = std::string(PELMORA_SOURCE_DIR) + "/tests/app/scenes/";

struct SuitCase {
    const char* vehicle;
    int index;
    Color32 suit;
};

bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// Where the pixels of a colour lie across the picture (0..1), in order.
std::vector<double> Columns(const Texture2D& picture, Color32 colour, int tolerance) {
    std::vector<double> xs;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (Near(picture.GetPixel(x, y), colour, tolerance)) xs.push_back(double(x) / picture.width());
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Pixels whose channels sum to less than `below`.
int Dark(const Texture2D& picture, int below) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Color32 p = picture.GetPixel(x, y);
            if (p.r + p.g + p.b < below) ++n;
        }
    return n;
}

class KitShotTest : public ::testing::Test {
protected:
    Texture2D Shot(std::vector<std::string> args, const std::string& controls, int frame) {
        const std::string input = (dir.path() / "k.input").string(), shot = (dir.path() / "shot.png").string();
        WriteFile(input, controls);
        args.insert(args.end(), {"--headless", "--frames", std::to_string(frame + 1), "--dt", "0.0166666667", "--seed",
                                 "3", "--input", input, "--screen-size", "640x360", "--screenshot", shot,
                                 "--screenshot-frame", std::to_string(frame)});
        const PelmoraResult r = PelmoraProcess::Run(args);
        if (r.status == 2 && r.err.find("no offscreen OpenGL") != std::string::npos) skipped = true;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("ERROR"), std::string::npos) << r.err;
        return ReadPng(shot);
    }

    TempDir dir;
    bool skipped = false;
};

class VehicleShotTest : public KitShotTest, public ::testing::WithParamInterface<SuitCase> {};

// Gas and a right turn, then the brake: the vehicle stands side on in the middle of the picture.
TEST_P(VehicleShotTest, EachVehicleShowsItsRiderInTheMiddleOfThePicture) {
    const Texture2D shot =
        Shot({"--scene", "kit", "--set", "Tollan.VehicleSwitchKeys.startVehicle=" + std::to_string(GetParam().index),
              "--set", "Tollan.ThirdPersonCamera.distance=3.2"},
             "0 key_down W\n40 key_down D\n160 key_up D\n160 key_up W\n160 key_down Space\n", 230);
    if (skipped) GTEST_SKIP() << "no offscreen OpenGL here";
    const std::vector<double> suit = Columns(shot, GetParam().suit, 22);
    ASSERT_GT(suit.size(), 200u) << "the rider's suit";
    EXPECT_NEAR(suit[suit.size() / 2], 0.5, 0.15) << "in the middle";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleShotTest,
                         ::testing::Values(SuitCase{"Motocross", 0, {214, 36, 36, 255}},
                                           SuitCase{"Moped", 1, {36, 116, 226, 255}},
                                           SuitCase{"Chopper", 2, {242, 138, 18, 255}},
                                           SuitCase{"Bicycle", 3, {40, 176, 80, 255}}),
                         [](const auto& test) { return std::string(test.param.vehicle); });

// Gas, then the rear brake in a swerve, seen from above once the smoke has gone: the locked wheel's
// dark trail lies on the grey ground, which the same ride with the trails switched off leaves bare.
TEST_F(KitShotTest, ABrakingSwerveLeavesASkidTrail) {
    const std::string controls = "0 key_down W\n110 key_up W\n110 key_down S\n110 key_down D\n135 key_up D\n";
    const Texture2D skid = Shot({"--scene-file", kScenes + "kit_skid.json"}, controls, 300);
    if (skipped) GTEST_SKIP() << "no offscreen OpenGL here";
    const Texture2D plain =
        Shot({"--scene-file", kScenes + "kit_skid.json", "--set", "Tollan.SkidManager.enableSkidSettings=false"},
             controls, 300);
    // The ground sums to about 420, the trail to about 200.
    EXPECT_GT(Dark(skid, 260), Dark(plain, 260) + 100) << "the trail's dark pixels";
}

TEST_F(KitShotTest, ARiderThrownOverACrateLiesApartFromTheVehicle) {
    const Texture2D shot = Shot({"--scene-file", kScenes + "kit_crash.json"}, "0 key_down W\n", 190);
    if (skipped) GTEST_SKIP() << "no offscreen OpenGL here";
    const std::vector<double> red = Columns(shot, {214, 36, 36, 255}, 45);
    ASSERT_GT(red.size(), 150u) << "the red of vehicle and suit";
    // Seated, the rider covers the bike; thrown off, the red splits across the picture.
    EXPECT_GT(red[red.size() * 95 / 100] - red[red.size() * 5 / 100], 0.15);
}

}  // namespace
