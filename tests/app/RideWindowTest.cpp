// The ride scene in a real window, played from the same input script as headless.

#include <gtest/gtest.h>

#include <string>

#include "../services/TempDir.h"
#include "RideRun.h"

namespace {

// The headless run is the reference; the value checks stop two equally idle rides from passing as
// equal.
TEST(RideWindowTest, TheScriptedRideInAWindowTracesAsItDoesHeadless) {
    TempDir dir;
    const RideRun windowed = RideRun::Play(dir, {}, "window.csv", RideRun::kShort);
    // Only this message with status 2 skips the test; a run that fails for another reason reaches
    // the assertion below.
    if (windowed.result.status == 2 && windowed.result.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << windowed.result.err;
    ASSERT_EQ(windowed.result.status, 0) << windowed.result.err;
    EXPECT_NE(windowed.result.err.find("running scene track in a window"), std::string::npos) << windowed.result.err;
    const RideRun headless = RideRun::Play(dir, {"--headless"}, "headless.csv", RideRun::kShort);
    ASSERT_EQ(headless.result.status, 0) << headless.result.err;

    const Row& atHandBrake = windowed.rows[std::size_t(RideRun::kShort.handBrake)];
    EXPECT_GT(Cell(atHandBrake, RideRun::kBikeZ), 15.0f) << "the bike moved";
    EXPECT_GT(Cell(atHandBrake, RideRun::kShownSpeed), 40.0f) << "the readout followed";
    EXPECT_GT(Cell(windowed.rows.back(), RideRun::kMarks), 2.0f) << "the hand brake laid skidmarks";
    // Compared as whole text, so a single differing digit in the trace fails the test.
    EXPECT_EQ(windowed.csv, headless.csv);
}

}  // namespace
