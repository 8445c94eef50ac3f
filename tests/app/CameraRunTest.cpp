// The game's cameras from the command line: the ride scene's chase rig switched by key and by the
// HUD's button with the blend time set on the command line, and the menu camera's first view.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

// Every Run of a test writes its trace to the same cams.csv, so a test that compares two runs must
// read the file before starting the second.
class CameraRunTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    std::vector<Row> Run(const std::string& scene, int frames, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--headless",    "--scene",      scene,    "--frames", std::to_string(frames),
                                         "--dt",          "0.0166666667", "--seed", "3",        "--trace-out",
                                         Path("cams.csv")};
        args.insert(args.end(), extra.begin(), extra.end());
        const PelmoraResult r = PelmoraProcess::Run(args);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns rows.
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadCsv(ReadFile(Path("cams.csv")));
    }
    TempDir dir;
};

TEST_F(CameraRunTest, TheRideSwitchesChaseCamerasByKeyAndButtonAndBlendsForTheTimeSet) {
    WriteFile(Path("ride.input"),
              "0 key_down W\n30 key_down C\n31 key_up C\n"
              "90 pointer_down CameraButton\n120 pointer_up CameraButton\n");
    const std::vector<std::string> traces = {
        "--input", Path("ride.input"),
        "--set",   "CameraDirector.defaultBlend=0.25",
        "--trace", "CameraController_Bike:Kestrel.CameraController.currentCameraIndex",
        "--trace", "Main Camera:CameraDirector.blendProgress",
        "--trace", "Main Camera:transform.position"};
    const std::vector<Row> rows = Run("track", 150, traces);
    ASSERT_EQ(rows.size(), 151u);
    for (int f = 0; f < 150; ++f) {
        const Row& row = rows[std::size_t(f + 1)];
        const int expected = f < 30 ? 0 : f < 90 ? 1 : 2;
        ASSERT_EQ(row[2], std::to_string(expected)) << "frame " << f;
        // 0.25 s is 15 frames: the blend runs from the switching frame to the 14th after it.
        const int since = f < 30 ? 99 : f < 90 ? f - 30 : f - 90;
        const float progress = since < 14 ? float(since + 1) / 15.0f : 1.0f;
        ASSERT_NEAR(Cell(row, 3), progress, 1e-3f) << "frame " << f;
        ASSERT_TRUE(std::isfinite(Cell(row, 4)) && std::isfinite(Cell(row, 5)) && std::isfinite(Cell(row, 6)));
    }
    EXPECT_GT(Cell(rows.back(), 6), Cell(rows[1], 6) + 5.0f) << "the main camera rode along";
    const std::string first = ReadFile(Path("cams.csv"));
    Run("track", 150, traces);
    EXPECT_EQ(ReadFile(Path("cams.csv")), first) << "the same run shakes and blends the same";
}

TEST_F(CameraRunTest, TheMenuCameraOrbitsTheDisplaySpotFromItsPlacedView) {
    const std::vector<Row> rows =
        Run("menu", 2,
            {"--trace", "Main Camera:transform.position", "--trace", "Main Camera:CameraControllerMenu.rotationY",
             "--trace", "Main Camera:CameraControllerMenu.rotationX"});
    ASSERT_EQ(rows.size(), 3u);
    // Placed at pitch 8 and yaw -42 (read back as 318), 4.6 m from a pivot 0.8 m above the spot, which
    // stands 0.22 m up on the turntable.
    EXPECT_NEAR(Cell(rows[1], 5), 8.0f, 1e-3f);
    EXPECT_NEAR(Cell(rows[1], 6), 318.0f, 1e-3f);
    const float pitch = 8.0f * 0.017453292f, yaw = 318.0f * 0.017453292f;
    const float fx = std::cos(pitch) * std::sin(yaw), fy = -std::sin(pitch), fz = std::cos(pitch) * std::cos(yaw);
    EXPECT_NEAR(Cell(rows[1], 2), -4.6f * fx, 1e-3f);
    EXPECT_NEAR(Cell(rows[1], 3), 1.02f - 4.6f * fy, 1e-3f);
    EXPECT_NEAR(Cell(rows[1], 4), -4.6f * fz, 1e-3f);
}

}  // namespace
