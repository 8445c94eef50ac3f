#pragma once

// One scripted ride of the ride scene through its on-screen buttons, with the traces the ride tests
// read: full gas along the straight, then the hand brake (to a stop, in the long ride).

#include <cmath>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

// When the script presses the buttons, in frames.
struct RideScript {
    int frames = 720;
    int throttle = 30;
    int handBrake = 240;
};

struct RideRun {
    static constexpr int kFrames = RideScript{}.frames;
    static constexpr int kThrottleFrame = RideScript{}.throttle;
    static constexpr int kHandBrakeFrame = RideScript{}.handBrake;
    // A short ride for a window, whose frames take real drawing: gas for two seconds, a second of hand
    // brake.
    static constexpr RideScript kShort{210, 30, 150};
    // Columns of the trace.
    static constexpr std::size_t kBikeY = 3, kBikeZ = 4, kVelocity = 5, kGear = 8, kShownSpeed = 9, kShownGear = 10,
                                 kMarks = 11, kCameraY = 13, kCameraZ = 14, kFieldOfView = 15;

    PelmoraResult result;
    std::string csv;
    std::vector<Row> rows;

    static float Speed(const Row& row) {
        const float x = Cell(row, kVelocity), y = Cell(row, kVelocity + 1), z = Cell(row, kVelocity + 2);
        return std::sqrt(x * x + y * y + z * z);
    }

    static RideRun Play(const TempDir& dir, std::vector<std::string> mode, const std::string& out = "ride.csv",
                        RideScript script = {}) {
        const std::string input = (dir.path() / "ride.input").string(), trace = (dir.path() / out).string();
        const std::string t = std::to_string(script.throttle), h = std::to_string(script.handBrake);
        WriteFile(input, t + " pointer_down AccelerateButton\n" + h + " pointer_up AccelerateButton\n" + h +
                             " pointer_down HandBrakeButton\n");
        std::vector<std::string> args = {"--scene",     "track",
                                         "--frames",    std::to_string(script.frames),
                                         "--dt",        "0.0166666667",
                                         "--seed",      "3",
                                         "--input",     input,
                                         "--trace",     "KstlBike:transform.position",
                                         "--trace",     "Kestrel.KestrelBikeController.localBikeVelocity",
                                         "--trace",     "Kestrel.KestrelBikeController.CurrntGearProperty",
                                         "--trace",     "DrivingHud:SpeedReadout.shownSpeed",
                                         "--trace",     "DrivingHud:SpeedReadout.shownGear",
                                         "--trace",     "Kestrel.SkidmarkController.markIndex",
                                         "--trace",     "Main Camera:transform.position",
                                         "--trace",     "Main Camera:Camera.fieldOfView",
                                         "--trace-out", trace};
        args.insert(args.begin(), mode.begin(), mode.end());
        RideRun run;
        run.result = PelmoraProcess::Run(args);
        if (run.result.status == 0) {
            run.csv = ReadFile(trace);
            run.rows = ReadCsv(run.csv);
        }
        return run;
    }
};
