// A Kestrel bike ridden from the command line: scene file, input script, --set and traces together.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

const std::string kSource = PELMORA_SOURCE_DIR;

// Each test gets its own scratch folder, so scripts and traces with the same name in two tests
// cannot meet.
class KestrelRideTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    TempDir dir;
};

TEST_F(KestrelRideTest, AScriptedRunTracesTheThrottleUpToTheSetMaxSpeed) {
    // Each script line starts with the frame on which it acts. At 1/60 s a frame, W goes down
    // after one second.
    WriteFile(Path("ride.input"), "# settle, then full throttle\n60 key_down W\n");
    // Traces name one object before the colon, while the --set below gives only the component type
    // and the field.
    const std::string bike = "Bike:Kestrel.KestrelBikeController.";
    const PelmoraResult r = PelmoraProcess::Run({"--headless",
                                                 "--scene-file",
                                                 kSource + "/tests/bike/scenes/flat.json",
                                                 "--frames",
                                                 "420",
                                                 "--dt",
                                                 "0.0166666667",
                                                 "--seed",
                                                 "1",
                                                 "--input",
                                                 Path("ride.input"),
                                                 "--set",
                                                 "Kestrel.KestrelBikeController.bikeSettings.maxSpeed=8",
                                                 "--trace",
                                                 bike + "localBikeVelocity.z",
                                                 "--trace",
                                                 bike + "bikeIsGrounded",
                                                 "--trace",
                                                 "Bike:transform.position",
                                                 "--trace-out",
                                                 Path("ride.csv")});
    // Without a good run there may be no trace, and the checks below index straight into its rows.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = ReadCsv(ReadFile(Path("ride.csv")));
    // One header and 420 frames. Frames count from 0, so rows[n] holds frame n - 1.
    ASSERT_EQ(rows.size(), 421u);
    const std::string speed = bike + "localBikeVelocity.z";
    // The position trace spreads over three columns, so three traces give five value columns after
    // frame and time: 2 is the speed, 3 the ground contact, 4 to 6 the position.
    EXPECT_EQ(rows[0], (Row{"frame", "time", speed, bike + "bikeIsGrounded", "Bike:transform.position.x",
                            "Bike:transform.position.y", "Bike:transform.position.z"}));
    float top = 0;
    // Row 61 is frame 60, the first with W held. Earlier rows are left out because the bike may
    // still be settling on its wheels.
    for (std::size_t i = 61; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][3], "1") << "row " << i;
        top = std::max(top, Cell(rows[i], 2));
    }
    // Row 60 is frame 59, the last one before the key goes down.
    EXPECT_NEAR(Cell(rows[60], 2), 0.0f, 0.05f) << "standing until the throttle opens";
    EXPECT_GT(Cell(rows[120], 2), 3.0f);
    // The highest speed of the whole ride is tested, not just the last, so a short overshoot above
    // the set 8 fails too.
    EXPECT_LE(top, 8.02f) << "--set reached the bike before it rode";
    // Together with the limit above this shows that the bike reached the set speed; a bike that
    // hardly moved would pass the limit alone.
    EXPECT_NEAR(Cell(rows.back(), 2), 8.0f, 0.1f);
    // The throttle is open for 360 frames, or 6 s, which at 8 m/s is 48 m at the very most; 20 m
    // leaves room for speeding up.
    EXPECT_GT(Cell(rows.back(), 6), Cell(rows[60], 6) + 20.0f) << "the bike moved forward";
}

TEST_F(KestrelRideTest, TwoRunsOfTheSameScriptedRideWriteIdenticalTraces) {
    WriteFile(Path("jump.input"), "0 key_down W\n100 key_down D\n140 key_up D\n200 key_down S\n");
    // Both rides share script, seed and time step, and differ only in the name of the output file.
    auto ride = [&](const std::string& out) {
        const PelmoraResult r =
            PelmoraProcess::Run({"--headless", "--scene-file", kSource + "/tests/bike/scenes/jump.json", "--frames",
                                 "300", "--dt", "0.02", "--seed", "9", "--input", Path("jump.input"), "--trace",
                                 "Bike:transform.position", "--trace", "Bike/Rotator:transform.rotation", "--trace",
                                 "Kestrel.KestrelBikeController.TotalSlip_rearWheel", "--trace-out", Path(out)});
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadFile(Path(out));
    };
    const std::string first = ride("a.csv");
    // Compares the whole text, so one changed digit in any frame is enough to fail.
    EXPECT_EQ(ride("b.csv"), first);
    // One header and 300 frames. Without this, two traces that were both empty would count as
    // identical.
    EXPECT_EQ(SplitLines(first).size(), 301u);
}

TEST_F(KestrelRideTest, AReferenceSetToNullStaysNullOverTheTemplatesLink) {
    // The template links the input provider to its bike; without that link the throttle drives nothing.
    WriteFile(Path("ride.input"), "0 key_down W\n");
    // Appends the extra flags to one common command line, so a difference between two rides can
    // come only from those flags. There is no --trace-out here, so the trace arrives on standard
    // output and is read from the result's out.
    auto ride = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless",
                                         "--scene-file",
                                         kSource + "/tests/bike/scenes/flat.json",
                                         "--frames",
                                         "90",
                                         "--dt",
                                         "0.02",
                                         "--seed",
                                         "1",
                                         "--input",
                                         Path("ride.input"),
                                         "--trace",
                                         "Bike:transform.position.z"};
        args.insert(args.end(), more.begin(), more.end());
        PelmoraResult r = PelmoraProcess::Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    };
    const PelmoraResult linked = ride({});
    const PelmoraResult unlinked = ride({"--set", "Kestrel.BikeInputProvider.kestrelBikeController=null"});
    // The linked ride is the control: it proves that this script does move the bike in 90 frames,
    // so standing still in the other ride can be put down to the null. Column 2 is position.z,
    // after frame and time.
    EXPECT_GT(Cell(ReadCsv(linked.out).back(), 2), 5.0f);
    EXPECT_NEAR(Cell(ReadCsv(unlinked.out).back(), 2), 0.0f, 0.05f);
    EXPECT_NE(unlinked.err.find("WARNING BikeInputProvider has no KestrelBikeController to drive"), std::string::npos)
        << unlinked.err;
}

}  // namespace
