// The second kit's four vehicles ridden from the command line on the kit track: each accelerates, tops
// out and brakes to rest on the runway, lands the table-top jump, stays upright through the banked
// ring, and stands still braked on the 30-degree slope. The track's start points are picked with --set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

// The track's start points, in the order the scene lists them.
enum StartPoint { kRunway = 0, kSlope30Down = 2, kJumps = 4, kBanked = 5 };
// The banked ring's centre on the track.
constexpr float kRingX = 170, kRingZ = 60;
// Goes with the --dt of 0.0166667 that Ride passes. Frame numbers in the scripts and sample
// indices both follow from it: 12 s is frame 720.
constexpr int kFramesPerSecond = 60;

// One vehicle of the kit scene and what is expected of it. The name does double duty: it ends the
// test's name and is the object name in the trace paths, so it must match the scene.
struct Vehicle {
    const char* name;
    // The value given to startVehicle, which picks the vehicle that is ridden.
    int index;
    // In miles per hour: compared as it is with the speedometer, and through TopSpeed() with the
    // traced speed.
    int topMph;
    // Through the banked ring: throttle for this many frames, then a right steer held for `down` frames
    // out of every down + up.
    int ringThrottle, down, up;
};

// One frame of a ride's trace.
struct Sample {
    // Metres per second, unlike shownSpeed, which is compared in miles per hour.
    float speed;
    bool grounded;
    Vector3 position;
    Quaternion rotation;
    int shownSpeed;

    // Degrees between the vehicle's up and straight up.
    float tilt() const { return Vector3::Angle(rotation * Vector3::up(), Vector3::up()); }
    // 0 when facing +z and 90 when facing +x, so it grows in a right turn. It jumps from 180 to
    // -180 when facing back, so two headings must be compared with DeltaAngle, not subtracted.
    float heading() const {
        const Vector3 f = rotation * Vector3::forward();
        return std::atan2(f.x, f.z) * platform::Mathf::Rad2Deg;
    }
};

class KitRideTest : public ::testing::TestWithParam<Vehicle> {
protected:
    // Writes the controls as a script, runs the kit scene with a fixed step and seed, and turns
    // the trace into one Sample per frame, so that index i in the result is frame i. The order of
    // the --trace flags sets the order of the columns read below; a flag added or moved among them
    // shifts the cell numbers.
    std::vector<Sample> Ride(StartPoint start, int frames, const std::string& controls) {
        const Vehicle& v = GetParam();
        WriteFile(Path("ride.input"), controls);
        const std::string c = std::string(v.name) + ":Tollan.RB_Controller.";
        const PelmoraResult r = PelmoraProcess::Run({"--headless",
                                                     "--scene",
                                                     "kit",
                                                     "--frames",
                                                     std::to_string(frames),
                                                     "--dt",
                                                     "0.0166667",
                                                     "--seed",
                                                     "1",
                                                     "--input",
                                                     Path("ride.input"),
                                                     "--set",
                                                     "Tollan.VehicleSwitchKeys.startVehicle=" + std::to_string(v.index),
                                                     "--set",
                                                     "Tollan.VehicleSwitchKeys.startPoint=" + std::to_string(start),
                                                     "--trace",
                                                     c + "currentSpeed",
                                                     "--trace",
                                                     c + "isGrounded",
                                                     "--trace",
                                                     std::string(v.name) + ":transform.position",
                                                     "--trace",
                                                     std::string(v.name) + ":transform.rotation",
                                                     "--trace",
                                                     "Hud:Tollan.Speedometer.shownSpeed",
                                                     "--trace-out",
                                                     Path("ride.csv")});
        // GoogleTest's ASSERT macros work only in functions returning void, so failures here are
        // recorded and the ride is still returned, perhaps short or empty.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("ERROR"), std::string::npos) << r.err;
        std::vector<Sample> out;
        const std::vector<Row> rows = ReadCsv(ReadFile(Path("ride.csv")));
        // Starts at 1 to pass over the header row.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const Row& row = rows[i];
            // The traced values begin at column 2: speed in 2, grounded in 3, position in 4 to 6,
            // rotation in 7 to 10 and the speedometer in 11.
            out.push_back({Cell(row, 2),
                           Cell(row, 3) != 0,
                           {Cell(row, 4), Cell(row, 5), Cell(row, 6)},
                           {Cell(row, 7), Cell(row, 8), Cell(row, 9), Cell(row, 10)},
                           int(Cell(row, 11))});
        }
        EXPECT_EQ(int(out.size()), frames);
        return out;
    }
    // Miles per hour to metres per second: the Motocross at 70 gives about 31.3, the Bicycle at 22
    // about 9.8.
    float TopSpeed() const { return float(GetParam().topMph) / 2.237f; }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    TempDir dir;
};

TEST_P(KitRideTest, AcceleratesTopsOutAndBrakesToRest) {
    // Full throttle for 12 s, then the brake.
    const std::vector<Sample> ride =
        Ride(kRunway, 20 * kFramesPerSecond, "0 key_down W\n720 key_up W\n720 key_down Space\n");
    // Fatal, since fixed frames such as 719 are read below.
    ASSERT_EQ(ride.size(), 1200u);
    float top = 0, worstTilt = 0;
    int airborne = 0;
    // Leaves out the first second, so a vehicle dropping onto its wheels at the start counts
    // neither as airborne nor as tilted.
    for (std::size_t i = kFramesPerSecond; i < ride.size(); ++i) {
        top = std::max(top, ride[i].speed);
        worstTilt = std::max(worstTilt, ride[i].tilt());
        if (!ride[i].grounded) ++airborne;
    }
    // Two seconds in. For the Motocross this asks for more than 0.3 * 31.3, about 9.4 m/s.
    EXPECT_GT(ride[2 * kFramesPerSecond].speed, 0.3f * TopSpeed()) << "it gets going";
    EXPECT_LE(top, TopSpeed() + 0.3f);
    // Frame 719 is the last under throttle, as W is released at 720.
    EXPECT_NEAR(ride[719].speed, TopSpeed(), 0.4f) << "it tops out at its maximum speed";
    EXPECT_EQ(ride[719].shownSpeed, GetParam().topMph) << "the speedometer shows it";
    // The last second of the ride: from frame 1140 on, the brake has been held for 420 frames, or
    // 7 s.
    for (std::size_t i = 1140; i < ride.size(); ++i) EXPECT_LT(ride[i].speed, 0.05f) << "frame " << i;
    EXPECT_LT(worstTilt, 10.0f);
    EXPECT_EQ(airborne, 0);
}

TEST_P(KitRideTest, LandsTheTableTopJump) {
    // Full throttle over the table top (kicker at 60 m, landing down to 83 m), watched until the next jump.
    const std::vector<Sample> ride = Ride(kJumps, 14 * kFramesPerSecond, "0 key_down W\n");
    // flights counts the real jumps; flight is how many frames the current one has lasted.
    int flights = 0, flight = 0;
    float worstTilt = 0;
    // Declared outside the loop because the landing is judged from the sample where it stopped.
    std::size_t i = kFramesPerSecond;
    for (; i < ride.size() && ride[i].position.z < 150; ++i) {
        worstTilt = std::max(worstTilt, ride[i].tilt());
        // Any grounded frame sets the count back to 0, so a row of short hops never adds up to a
        // flight.
        flight = ride[i].grounded ? 0 : flight + 1;
        // Equality, not "at least", counts each flight once: one of 40 frames passes 10 a single
        // time.
        if (flight == 10) ++flights;  // a sixth of a second or more
        EXPECT_LT(flight, 3 * kFramesPerSecond) << "frame " << i;
    }
    EXPECT_GE(flights, 1) << "off the kicker";
    EXPECT_LT(worstTilt, 30.0f) << "no somersault";
    // The last sample before z reaches 150, or the end of the ride if it never does; the check on
    // z then catches a vehicle that stopped short of the landing.
    const Sample& after = ride[i - 1];
    EXPECT_GT(after.position.z, 100.0f) << "past the landing";
    EXPECT_TRUE(after.grounded);
    EXPECT_LT(after.tilt(), 5.0f);
    EXPECT_GT(after.speed, 0.8f * TopSpeed()) << "riding on";
}

TEST_P(KitRideTest, StaysUprightThroughTheBankedRing) {
    const Vehicle& v = GetParam();
    // Throttle first, then coasting: the speed gained in ringThrottle frames has to carry the
    // vehicle round.
    std::string controls = "0 key_down W\n" + std::to_string(v.ringThrottle) + " key_up W\n";
    // Steering comes in short taps from frame 30 on. With 2 down and 3 up, D goes down at 30, up
    // at 32, down at 35 and up at 37, so it is held two frames in five.
    for (int f = 30; f < 15 * kFramesPerSecond; f += v.down + v.up)
        controls += std::to_string(f) + " key_down D\n" + std::to_string(f + v.down) + " key_up D\n";
    const std::vector<Sample> ride = Ride(kBanked, 15 * kFramesPerSecond, controls);
    // inner starts huge and outer at 0, so the first sample replaces both.
    float turned = 0, worstTilt = 0, inner = 1e9f, outer = 0;
    // Stops once half a turn has been added up; what the vehicle does after that is not judged.
    for (std::size_t i = kFramesPerSecond; i < ride.size() && turned < 180; ++i) {
        // DeltaAngle gives the shorter way round with its sign: from 179 to -179 it adds 2, where
        // a plain subtraction would take off 358. A left turn counts against the total.
        turned += platform::Mathf::DeltaAngle(ride[i - 1].heading(), ride[i].heading());
        worstTilt = std::max(worstTilt, ride[i].tilt());
        // Distance from the ring's centre seen from above; height on the bank plays no part.
        const float r = std::hypot(ride[i].position.x - kRingX, ride[i].position.z - kRingZ);
        inner = std::min(inner, r);
        outer = std::max(outer, r);
    }
    EXPECT_GE(turned, 180.0f) << "half way round, turning right";
    // On the bank (8 to 20 m from the centre; its pitch along the slope tilts the vehicle).
    EXPECT_GT(inner, 8.0f);
    EXPECT_LT(outer, 20.0f);
    EXPECT_LT(worstTilt, 25.0f);
}

TEST_P(KitRideTest, ABrakedVehicleStandsStillOnTheThirtyDegreeSlope) {
    const std::vector<Sample> ride = Ride(kSlope30Down, 11 * kFramesPerSecond, "0 key_down Space\n");
    // Settled on its wheels after a second; then ten seconds without creeping.
    const Vector3 parked = ride[kFramesPerSecond].position;
    // Keeps the greatest distance from the parked spot rather than the last one, so creeping away
    // and back would also be caught.
    float drift = 0;
    for (std::size_t i = kFramesPerSecond; i < ride.size(); ++i)
        drift = std::max(drift, Vector3::Distance(ride[i].position, parked));
    // Five millimetres over ten seconds.
    EXPECT_LT(drift, 0.005f);
    EXPECT_LT(ride.back().speed, 0.01f);
    EXPECT_TRUE(ride.back().grounded);
    // Without a lower bound, a vehicle standing on level ground would pass the checks above.
    EXPECT_GT(ride.back().tilt(), 25.0f) << "it stands on the slope, pitched with it";
}

// The setting names only the component type, not an object, so it is meant for all vehicles; the
// Motocross, whose own top speed is 70 mph, is the one traced.
TEST(KitSetTest, ACommandLineSettingReachesEveryVehicleBeforeItStarts) {
    TempDir dir;
    const std::string trace = (dir.path() / "set.csv").string();
    const std::string input = (dir.path() / "set.input").string();
    WriteFile(input, "0 key_down W\n");
    const PelmoraResult r = PelmoraProcess::Run({"--headless", "--scene", "kit", "--frames", "600", "--dt", "0.0166667",
                                                 "--input", input, "--set", "Tollan.RB_Controller.maxSpeed=40",
                                                 "--trace", "Motocross:Tollan.RB_Controller.currentSpeed", "--trace",
                                                 "Motocross:Tollan.RB_Controller.maxSpeed", "--trace-out", trace});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = ReadCsv(ReadFile(trace));
    // 600 frames and the header row.
    ASSERT_EQ(rows.size(), 601u);
    // 40 mph, read as miles per hour and converted once: 17.88 m/s.
    EXPECT_NEAR(Cell(rows.back(), 3), 17.88f, 0.01f);
    // Column 2 is the speed after ten seconds of throttle: it settles at the new limit, far below
    // the Motocross's usual 31.3 m/s, so the value is used and not just stored.
    EXPECT_NEAR(Cell(rows.back(), 2), 17.88f, 0.3f);
}

// A setting on the base type reaches every component of a type derived from it; a type that names
// nothing registered is still refused.
TEST(KitSetTest, ASettingOnABaseTypeReachesItsDerivedTypesComponents) {
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--scene", "kit", "--frames", "1", "--set", "Tollan.Input_Manager.inputSmoothingTime=0.7",
         "--trace", "Tollan.KeyboardInput.inputSmoothingTime", "--trace", "Tollan.Input_Manager.isGasPressed"});
    ASSERT_EQ(r.status, 0) << r.err;
    // No --trace-out is given here, so the trace comes on standard output.
    const std::vector<Row> rows = ReadCsv(r.out);
    ASSERT_EQ(rows.size(), 2u);
    // Two leading columns, four for inputSmoothingTime and four for isGasPressed.
    ASSERT_EQ(rows[0].size(), 10u) << "four vehicles' keyboard inputs, traced through either name";
    for (std::size_t i = 2; i < 6; ++i) EXPECT_FLOAT_EQ(Cell(rows[1], i), 0.7f) << rows[0][i];
    // The header keeps the type name the trace was asked for, even where the component is of a
    // derived type.
    EXPECT_EQ(rows[0][6], "Motocross:Tollan.Input_Manager.isGasPressed");

    // One letter too many in the type's name: the lookup through base types must not turn into a
    // loose match.
    const PelmoraResult unknown =
        PelmoraProcess::Run({"--headless", "--scene", "kit", "--frames", "1", "--set", "Tollan.Input_Managers.x=1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown component type"), std::string::npos) << unknown.err;
}

// Each on-screen hold button sets its flag on the vehicles' input managers while a finger rests on it.
TEST(KitButtonTest, EachOnScreenButtonHoldsItsInputWhilePressed) {
    // The button's object name in the scene, then the field it should set. The position in this
    // list also fixes the button's time slot and its trace column.
    const char* buttons[][2] = {{"GasButton", "isGasPressed"},
                                {"BackButton", "isBackPressed"},
                                {"LeftSteerButton", "isLeftSteerButton"},
                                {"RightSteerButton", "isRightSteerButton"},
                                {"FrontWheelieButton", "isFrontWheelieButton"},
                                {"BackWheelieButton", "isBackWheelieButton"},
                                {"BrakeButton", "isBrakeButtonPressed"}};
    TempDir dir;
    const std::string trace = (dir.path() / "buttons.csv").string();
    const std::string input = (dir.path() / "buttons.input").string();
    std::string script;
    // 80 frames hold seven slots of ten and ten spare frames at the end.
    std::vector<std::string> args = {"--headless", "--scene", "kit", "--frames",    "80", "--dt",
                                     "0.0166667",  "--input", input, "--trace-out", trace};
    // Button i is pressed at 10 * i + 1 and let go at 10 * i + 6: BackButton, the second, is held
    // from frame 11 through 15. The gap before the next press shows whether the flag really drops.
    for (int i = 0; i < 7; ++i) {
        script += std::to_string(10 * i + 1) + " pointer_down " + buttons[i][0] + "\n";
        script += std::to_string(10 * i + 6) + " pointer_up " + buttons[i][0] + "\n";
        args.push_back("--trace");
        args.push_back(std::string("Chopper:Tollan.KeyboardInput.") + buttons[i][1]);
    }
    WriteFile(input, script);
    const PelmoraResult r = PelmoraProcess::Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = ReadCsv(ReadFile(trace));
    ASSERT_EQ(rows.size(), 81u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(buttons[i][0]);
        // Runs over the whole trace, so each flag must also stay 0 while the other six buttons are
        // pressed.
        for (int frame = 0; frame < 80; ++frame) {
            // Half open: the press already counts in its own frame, and the frame of the release
            // reads as let go.
            const bool held = frame >= 10 * i + 1 && frame < 10 * i + 6;
            // One row down for the header, and the button's column after the two leading ones.
            EXPECT_EQ(Cell(rows[std::size_t(frame) + 1], 2 + i), held ? 1.0f : 0.0f) << "frame " << frame;
        }
    }
}

// Each row gives name, index, top speed, throttle frames for the ring, then steering frames down
// and up. The indices follow the order in which startVehicle counts the vehicles.
INSTANTIATE_TEST_SUITE_P(Vehicles, KitRideTest,
                         ::testing::Values(Vehicle{"Motocross", 0, 70, 100, 2, 3}, Vehicle{"Moped", 1, 35, 150, 2, 3},
                                           Vehicle{"Chopper", 2, 90, 60, 2, 3}, Vehicle{"Bicycle", 3, 22, 150, 2, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
