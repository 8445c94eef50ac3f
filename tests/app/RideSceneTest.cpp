// The ride scene played from an input script on its on-screen buttons: the bike, the readout, the
// skidmarks and the chase camera together, headless.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "RideRun.h"

namespace {

class RideSceneTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(RideSceneTest, TheHudButtonsRideTheBikeAndTheReadoutFollowsIt) {
    const RideRun run = RideRun::Play(dir, {"--headless"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::vector<Row>& rows = run.rows;
    ASSERT_EQ(rows.size(), std::size_t(RideRun::kFrames + 1));
    EXPECT_EQ(rows[0][RideRun::kShownSpeed], "DrivingHud:SpeedReadout.shownSpeed");

    const Row& atThrottle = rows[RideRun::kThrottleFrame];
    const Row& atHandBrake = rows[RideRun::kHandBrakeFrame];
    EXPECT_NEAR(Cell(atThrottle, RideRun::kBikeZ), 0.0f, 0.05f) << "standing until the gas button is held";
    EXPECT_GT(Cell(atHandBrake, RideRun::kBikeZ), 30.0f) << "the gas button drove the bike";
    EXPECT_LT(RideRun::Speed(rows.back()), 0.5f) << "the hand brake stopped it";

    // The readout shows the speed in km/h, rounded, every frame, and so changes as the bike does.
    int changes = 0;
    for (std::size_t i = 2; i < rows.size(); ++i) {
        const float kmh = RideRun::Speed(rows[i]) * 3.6f;
        EXPECT_NEAR(Cell(rows[i], RideRun::kShownSpeed), std::nearbyint(kmh), 1.0f) << "row " << i;
        changes += rows[i][RideRun::kShownSpeed] != rows[i - 1][RideRun::kShownSpeed];
    }
    EXPECT_GT(changes, 20);
    EXPECT_EQ(Cell(atHandBrake, RideRun::kShownGear), Cell(atHandBrake, RideRun::kGear));

    // No marks while riding straight on the gas; the hand brake lays them.
    EXPECT_EQ(Cell(atHandBrake, RideRun::kMarks), 0.0f);
    EXPECT_GT(Cell(rows.back(), RideRun::kMarks), 4.0f);

    // The camera stays behind and above the bike and widens its view at speed.
    for (const Row* r : {&atThrottle, &atHandBrake, &rows.back()}) {
        EXPECT_LT(Cell(*r, RideRun::kCameraZ), Cell(*r, RideRun::kBikeZ) - 3.0f);
        EXPECT_GT(Cell(*r, RideRun::kCameraY), Cell(*r, RideRun::kBikeY) + 1.0f);
    }
    EXPECT_GT(Cell(atHandBrake, RideRun::kFieldOfView), Cell(atThrottle, RideRun::kFieldOfView) + 5.0f);
}

TEST_F(RideSceneTest, TwoHeadlessRidesOfOneScriptWriteTheSameTrace) {
    const RideRun a = RideRun::Play(dir, {"--headless"}, "a.csv");
    const RideRun b = RideRun::Play(dir, {"--headless"}, "b.csv");
    ASSERT_EQ(a.result.status, 0) << a.result.err;
    ASSERT_EQ(b.result.status, 0) << b.result.err;
    EXPECT_EQ(a.csv, b.csv);
}

}  // namespace
