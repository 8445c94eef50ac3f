/*
 * Runs the program as a separate process with --trace, reads back the CSV rows and compares them
 * with values computed by an engine inside the test. TraceRun produces the rows and RunInProcess
 * the expected numbers; both depend on kScript, the frame time, kFrames and the seed, and the
 * comparison holds only while the two sides use the same ones. Other tests check repeatability,
 * the default output and how a run of given length, long frame time or early stop shows in the
 * rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"
#include "app/RunOptions.h"
#include "app/SceneSetup.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// The key goes down at frame 0 and up at frame 10, so frames 0 to 9 move: ten steps.
constexpr const char* kScript = "# hold W for the first ten frames\n0 key_down W\n10 key_up W\n";
// TraceRun spells the same value as the text "0.05"; change both together or the exact comparisons
// fail.
constexpr float kDt = 0.05f;
constexpr int kFrames = 24;

class TraceTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // A scripted demo run tracing these traces; returns the CSV rows.
    std::vector<Row> TraceRun(const std::vector<std::string>& traces, const std::string& seed = "7") {
        // Each call writes the same two files, so a later run replaces the trace of an earlier
        // one; callers keep the returned rows, not the file.
        WriteFile(Path("w.input"), kScript);
        std::vector<std::string> args = {
            "--headless", "--frames", std::to_string(kFrames), "--dt",        "0.05",       "--seed",
            seed,         "--input",  Path("w.input"),         "--trace-out", Path("t.csv")};
        // The flag is repeated once for each trace, and the columns come out in the order given
        // here.
        for (const std::string& s : traces) {
            args.push_back("--trace");
            args.push_back(s);
        }
        const PelmoraResult r = PelmoraProcess::Run(args);
        // A gtest ASSERT needs a function returning void, so a failed run is recorded here and the
        // caller's row count check stops the test.
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadCsv(ReadFile(Path("t.csv")));
    }
    TempDir dir;
};

// The run's own values, recomputed here with the same scene, script, seed and frame time.
struct Expected {
    // Entry f in each list belongs to frame f, which is row f + 1 of the CSV because row 0 is the
    // header.
    std::vector<float> time;
    std::vector<Vector3> mover, satellite, wanderer;
    std::vector<Quaternion> spinner;
};

// Repeats the traced run without the program's command line: same script text, scene setup and
// step count, with the seed passed in as a number.
Expected RunInProcess(std::uint64_t seed) {
    Expected e;
    std::string error;
    auto script = platform::InputScript::Parse(kScript, "w.input", error);
    platform::Engine engine;
    // The generator is shared by the whole process, so it is seeded before the scene loads; draws
    // made while loading or in the frames then start from the same point on each call.
    platform::Random::Global().Seed(seed);
    engine.AddSystem(std::make_unique<platform::InputSystem>(std::move(*script)));
    RunOptions options;
    options.headless = true;
    EXPECT_TRUE(SceneSetup::Load(options, engine, error)) << error;
    platform::Scene& scene = engine.scene();
    for (int f = 0; f < kFrames; ++f) {
        // Values are read after the step, so entry 0 holds the state at 0.05 s and not the
        // starting state.
        engine.Frame(kDt);
        e.time.push_back(platform::Time::time());
        e.mover.push_back(scene.Find("Mover")->transform().position());
        e.satellite.push_back(scene.Find("Pivot/Satellite")->transform().position());
        e.wanderer.push_back(scene.Find("Wanderer")->transform().position());
        e.spinner.push_back(scene.Find("Spinner")->transform().rotation());
    }
    return e;
}

// Compares three neighbouring cells starting at column first. Equality is exact, so the program
// must print enough digits for the text to read back as the very same float.
void ExpectVector(const Row& row, std::size_t first, Vector3 v) {
    EXPECT_EQ(Cell(row, first), v.x);
    EXPECT_EQ(Cell(row, first + 1), v.y);
    EXPECT_EQ(Cell(row, first + 2), v.z);
}

TEST_F(TraceTest, ATransformTraceOfAScriptedRunHoldsTheValuesTheRunComputed) {
    const std::vector<Row> rows = TraceRun({"Mover:transform.position", "Pivot/Satellite:transform.position",
                                            "Spinner:transform.rotation", "Wanderer:transform.position"});
    const Row header = {"frame",
                        "time",
                        "Mover:transform.position.x",
                        "Mover:transform.position.y",
                        "Mover:transform.position.z",
                        "Pivot/Satellite:transform.position.x",
                        "Pivot/Satellite:transform.position.y",
                        "Pivot/Satellite:transform.position.z",
                        "Spinner:transform.rotation.x",
                        "Spinner:transform.rotation.y",
                        "Spinner:transform.rotation.z",
                        "Spinner:transform.rotation.w",
                        "Wanderer:transform.position.x",
                        "Wanderer:transform.position.y",
                        "Wanderer:transform.position.z"};
    // 24 frames and the header make 25 rows. This stops the test on a mismatch because the loop
    // below indexes the rows by frame.
    ASSERT_EQ(rows.size(), std::size_t(kFrames) + 1);
    EXPECT_EQ(rows[0], header);

    const Expected e = RunInProcess(7);
    for (int f = 0; f < kFrames; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Row& row = rows[std::size_t(f) + 1];
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], std::to_string(f));
        EXPECT_EQ(Cell(row, 1), e.time[std::size_t(f)]);
        ExpectVector(row, 2, e.mover[std::size_t(f)]);
        ExpectVector(row, 5, e.satellite[std::size_t(f)]);
        // A rotation takes four columns, 8 to 11, with w last; that is why the next position
        // starts at 12 and not 11.
        const Quaternion q = e.spinner[std::size_t(f)];
        ExpectVector(row, 8, Vector3(q.x, q.y, q.z));
        EXPECT_EQ(Cell(row, 11), q.w);
        ExpectVector(row, 12, e.wanderer[std::size_t(f)]);
        // W is held through frame 9: 2 m/s along x, then the mover stands.
        EXPECT_NEAR(Cell(row, 2), 2.0f * kDt * float(f < 10 ? f + 1 : 10), 1e-5f);
    }
}

// Three runs: two with seed 42 must agree in each cell, header included, and one with seed 43 must
// differ.
TEST_F(TraceTest, RunsWithTheSameFrameTimeAndSeedWriteIdenticalTraces) {
    const std::vector<std::string> traces = {"Wanderer:transform.position", "Spinner:transform.eulerAngles"};
    const std::vector<Row> first = TraceRun(traces, "42");
    const std::vector<Row> second = TraceRun(traces, "42");
    const std::vector<Row> otherSeed = TraceRun(traces, "43");
    ASSERT_EQ(first.size(), std::size_t(kFrames) + 1);
    EXPECT_EQ(first, second);
    // Column 2 is the wanderer's x. The last row is compared, which gives the two seeds the most
    // frames to drift apart.
    EXPECT_NE(first.back()[2], otherSeed.back()[2]) << "the wanderer follows the seed";
}

TEST_F(TraceTest, TheTraceGoesToStandardOutputByDefaultAndSecondsCountFrames) {
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--seconds", "1", "--dt", "0.02", "--trace", "Spinner:transform.forward"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = ReadCsv(r.out);
    // 1 s at 0.02 s a frame is 50 frames, plus the header. Frames count from 0, so the last is 49,
    // and its time is the end of that step, 50 x 0.02 = 1.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows[0][2], "Spinner:transform.forward.x");
    EXPECT_EQ(rows.back()[0], "49");
    EXPECT_NEAR(Cell(rows.back(), 1), 1.0f, 1e-5f);
    // A quarter turn a second about y: forward has gone from +z to +x.
    EXPECT_NEAR(Cell(rows.back(), 2), 1.0f, 1e-4f);
    // Column 4 is z: columns 0 and 1 are frame and time, then x, y, z.
    EXPECT_NEAR(Cell(rows.back(), 4), 0.0f, 1e-4f);
}

TEST_F(TraceTest, ALongFrameTimeIsHonouredRatherThanClamped) {
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--frames", "2", "--dt", "1.5", "--trace", "Mover:transform.position"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = ReadCsv(r.out);
    ASSERT_EQ(rows.size(), 3u);
    // The cells are compared as text: two steps of 1.5 s read "1.5" and "3", with no trailing
    // zeros. A clamped step would give smaller times.
    EXPECT_EQ(rows[1][1], "1.5");
    EXPECT_EQ(rows[2][1], "3");
}

// No --frames is given, so it is the stop that ends this run, and the number of rows is not known
// beforehand; the checks below are written in terms of rows.size().
TEST_F(TraceTest, AStoppedRunEndsItsTraceWithWholeRowsAndStatusZero) {
    const PelmoraResult r = PelmoraProcess::RunAndStop({"--headless", "--trace", "Wanderer:transform.position",
                                                        "--trace-out", Path("t.csv"), "--log-out", Path("log")},
                                                       std::chrono::milliseconds(300), Path("log"));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = ReadFile(Path("t.csv"));
    ASSERT_FALSE(text.empty());
    // A final newline shows that the last row was written out in full and not cut off by the stop.
    EXPECT_EQ(text.back(), '\n');
    const std::vector<Row> rows = ReadCsv(text);
    ASSERT_GT(rows.size(), 2u);
    // Frame, time and the three parts of the position.
    for (const Row& row : rows) ASSERT_EQ(row.size(), 5u);
    // With 10 rows, one is the header and nine are frames 0 to 8, so the last row says 8 and the
    // log says 9 frames. Trace and log must agree on where the run ended.
    EXPECT_EQ(rows.back()[0], std::to_string(rows.size() - 2));
    EXPECT_NE(ReadFile(Path("log")).find("INFO interrupted after " + std::to_string(rows.size() - 1) + " frames"),
              std::string::npos);
}

}  // namespace
