/*
 * Runs the program headless and checks how scene data, --set overrides and --trace columns come
 * out in its CSV output. Where a test needs a scene of its own, it writes the JSON into the
 * fixture's temporary folder first. The output is then split into rows, with the header in row 0
 * and frame n in row n + 1, and compared with values worked out by hand. The table of refused runs
 * at the end uses the same fixture but reads the error output and the exit status instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

// One object on a straight line: 3 m/s along x, always moving.
constexpr const char* kLineScene = R"({
  "objects": [
    { "name": "Rider", "transform": { "position": [0, 0, 1] },
      "components": [ { "type": "DemoMover", "motion": { "direction": [1, 0, 0], "speed": 3 } } ],
      "children": [ { "name": "Lamp", "transform": { "position": [0, 2, 0] } } ] }
  ]
})";

// GoogleTest makes a new fixture for each test, so every test has its own folder and file names
// may repeat between tests.
class SceneDataTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // Splits at every comma and knows nothing of quoting, so it suits only output whose names hold
    // no commas, quotes or line breaks.
    std::vector<std::vector<std::string>> Csv(const std::string& text) const {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : SplitLines(text)) {
            std::vector<std::string> cells;
            std::stringstream in(line);
            for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
            // getline gives no cell after a final comma: "2,0.15,,0.15," yields four cells, and
            // this adds the empty fifth.
            if (!line.empty() && line.back() == ',') cells.emplace_back();
            rows.push_back(cells);
        }
        return rows;
    }
    // An empty or non-numeric cell reads as 0, while a missing column throws from at() instead of
    // reading past the row.
    static float Cell(const std::vector<std::string>& row, std::size_t i) {
        return std::strtof(row.at(i).c_str(), nullptr);
    }
    TempDir dir;
};

TEST_F(SceneDataTest, SetChangesANestedRecordFieldBeforeAwake) {
    // The mover fixes its velocity from motion.speed in Awake: the new speed shows only if it came first.
    WriteFile(Path("w.input"), "0 key_down W\n");
    // A traced vector takes three columns, so after frame and time the position fills cells 2 to 4
    // and the velocity starts at cell 5.
    const PelmoraResult r = PelmoraProcess::Run({"--headless", "--frames", "4", "--dt", "0.25", "--input",
                                                 Path("w.input"), "--set", "DemoMover.motion.speed=5", "--trace",
                                                 "Mover:transform.position", "--trace", "Mover:DemoMover.velocity"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Csv(r.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][5], "Mover:DemoMover.velocity.x");
    // Four frames of 0.25 s at 5 m/s make 5 m along x.
    EXPECT_FLOAT_EQ(Cell(rows[4], 2), 5.0f);
    EXPECT_FLOAT_EQ(Cell(rows[4], 5), 5.0f);
}

TEST_F(SceneDataTest, AFieldOfEveryComponentOfATypeGetsColumnsNamedByObject) {
    // Without an object in front, the type name addresses all components of that type, both for
    // --set and for --trace.
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--frames", "1", "--set", "DemoMover.spinSpeed=30", "--trace", "DemoMover.spinSpeed"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Csv(r.out);
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<std::string> header = {"frame",
                                             "time",
                                             "Mover:DemoMover.spinSpeed",
                                             "Spinner:DemoMover.spinSpeed",
                                             "Pivot:DemoMover.spinSpeed",
                                             "Wanderer:DemoMover.spinSpeed"};
    EXPECT_EQ(rows[0], header);
    // Row 1 is frame 0, and its time is already one default step of 1/60 s, printed with float
    // precision.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"0", "0.016666668", "30", "30", "30", "30"}));
}

TEST_F(SceneDataTest, ASceneFileRunsWithTracesAndOverrides) {
    WriteFile(Path("line.json"), kLineScene);
    // The override replaces the whole direction, so the x movement written in the file is gone.
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--scene-file", Path("line.json"), "--frames", "2", "--dt", "0.5", "--set",
                             "DemoMover.motion.direction=[0, 0, 1]", "--trace", "Rider/Lamp:transform.position"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Csv(r.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][2], "Rider/Lamp:transform.position.x");
    // The child rides along: 3 m/s along z (the override) from z = 1.
    EXPECT_FLOAT_EQ(Cell(rows[2], 2), 0.0f);
    // The trace gives the world position: Rider stays at height 0 and Lamp's own offset adds 2.
    EXPECT_FLOAT_EQ(Cell(rows[2], 3), 2.0f);
    // Two frames of 0.5 s at 3 m/s add 3 to the starting z of 1.
    EXPECT_FLOAT_EQ(Cell(rows[2], 4), 4.0f);
}

TEST_F(SceneDataTest, CellsStayEmptyOnceTheirObjectIsGone) {
    // Doomed destroys itself in frame 1; it is found until that frame ends.
    WriteFile(Path("doomed.json"), R"({ "objects": [
      { "name": "Doomed", "components": [ { "type": "DemoMover", "lifetime": 0.075, "motion": { "speed": 1 } } ] },
      { "name": "Keeper", "components": [ { "type": "DemoMover" } ] } ] })");
    // With steps of 0.05 s the age is 0.05 after frame 0, still under the lifetime of 0.075, and
    // 0.1 after frame 1, which is past it.
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--scene-file", Path("doomed.json"), "--frames", "4", "--dt", "0.05",
                             "--trace", "DemoMover.age", "--trace", "Doomed:transform.position.z"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Csv(r.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "time", "Doomed:DemoMover.age", "Keeper:DemoMover.age",
                                                 "Doomed:transform.position.z"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"1", "0.1", "0.1", "0.1", "0.1"}));
    // The columns keep their places when Doomed is gone, so Keeper's values do not shift under
    // another header.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"2", "0.15", "", "0.15", ""}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"3", "0.2", "", "0.2", ""}));
}

TEST_F(SceneDataTest, BodiesFallInTheRunsPhysicsWorld) {
    WriteFile(Path("ball.json"), R"({ "objects": [ { "name": "Ball", "transform": { "position": [0, 10, 0] },
      "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider" } ] } ] })");
    const PelmoraResult r = PelmoraProcess::Run({"--headless", "--scene-file", Path("ball.json"), "--seconds", "1",
                                                 "--dt", "0.02", "--trace", "Ball:transform.position.y", "--trace",
                                                 "Ball:Rigidbody.velocity.y", "--trace", "Ball:Rigidbody.useGravity"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Csv(r.out);
    // One second in steps of 0.02 s is 50 frames, plus the header.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.back()[4], "1") << "a bool is written as 0 or 1";
    EXPECT_NEAR(Cell(rows.back(), 3), -9.81f, 0.01f);
    // The exact fall is 4.905 m. Moving in steps can miss it by about half a step's travel at the
    // final speed, 9.81 * 0.02 / 2 = 0.098 m, hence the wider tolerance.
    EXPECT_NEAR(Cell(rows.back(), 2), 10.0f - 0.5f * 9.81f, 0.1f);
}

TEST_F(SceneDataTest, EverySceneOfTheListRunsHeadless) {
    const std::string list = ReadFile(std::string(PELMORA_SOURCE_DIR) + "/assets/scenes/scenes.json");
    int scenes = 0;
    // Searches the text instead of parsing the JSON: from each "name" key it goes to the colon,
    // then to the next quote, and takes what stands before the closing one. This works as long as
    // the key is used for scenes only and the names hold no escaped quotes.
    for (std::size_t at = list.find("\"name\""); at != std::string::npos; at = list.find("\"name\"", at + 1)) {
        const std::size_t open = list.find('"', list.find(':', at)) + 1;
        const std::string name = list.substr(open, list.find('"', open) - open);
        const PelmoraResult r = PelmoraProcess::Run({"--headless", "--scene", name, "--frames", "60", "--seed", "1"});
        // A failed expectation lets the loop go on, so one broken scene does not hide the others.
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        ++scenes;
    }
    // Without this, a list in which no name is found would pass with nothing run.
    EXPECT_GT(scenes, 0);
}

TEST_F(SceneDataTest, ObjectsSharingAPathKeepTheirOwnColumns) {
    WriteFile(Path("cars.json"), R"({ "objects": [
      { "name": "Car", "components": [ { "type": "DemoMover", "spinSpeed": 10 } ] },
      { "name": "Car", "components": [ { "type": "DemoMover", "spinSpeed": 20 }, { "type": "DemoMover", "spinSpeed": 30 } ] } ] })");
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--scene-file", Path("cars.json"), "--frames", "2", "--trace", "Car:DemoMover.spinSpeed"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Csv(r.out);
    ASSERT_EQ(rows.size(), 3u);
    // The number goes on the part that repeats: the second object named Car becomes Car#2, and the
    // second DemoMover on that object puts #2 after the field. First ones stay unmarked.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "time", "Car:DemoMover.spinSpeed",
                                                 "Car#2:DemoMover.spinSpeed", "Car#2:DemoMover.spinSpeed#2"}));
    // Skips the frame and time cells and compares only the traced ones.
    EXPECT_EQ(std::vector<std::string>(rows[2].begin() + 2, rows[2].end()),
              (std::vector<std::string>{"10", "20", "30"}));
}

TEST_F(SceneDataTest, ObjectNamesWithCommasQuotesAndLineBreaksAreQuotedInTheHeader) {
    WriteFile(Path("names.json"), R"({ "objects": [
      { "name": "Car, \"red\"", "components": [ { "type": "DemoMover", "spinSpeed": 10 } ] },
      { "name": "Two\nLines", "components": [ { "type": "DemoMover", "spinSpeed": 20 } ] },
      { "name": "Plain", "components": [ { "type": "DemoMover", "spinSpeed": 30 } ] } ] })");
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--scene-file", Path("names.json"), "--frames", "1", "--trace", "DemoMover.spinSpeed"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared as raw text, because Csv would cut these names apart. A name with a comma, quote or
    // line break puts the whole header cell in quotes and doubles the quotes inside; Plain stays
    // bare.
    EXPECT_EQ(r.out,
              "frame,time,\"Car, \"\"red\"\":DemoMover.spinSpeed\",\"Two\nLines:DemoMover.spinSpeed\","
              "Plain:DemoMover.spinSpeed\n"
              "0,0.016666668,10,20,30\n");
}

TEST_F(SceneDataTest, MeshesWrittenAsDataCollideAndTheSetChangesThem) {
    WriteFile(Path("ground.json"), R"({ "objects": [
      { "name": "Ground", "components": [ { "type": "MeshFilter", "mesh": { "primitive": "box", "size": [20, 1, 20] } },
                                          { "type": "MeshCollider" } ] },
      { "name": "Ball", "transform": { "position": [0, 3, 0] }, "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider" } ] } ] })");
    // Kept in a variable because the second run repeats it with one override added.
    const std::vector<std::string> run = {"--headless",
                                          "--scene-file",
                                          Path("ground.json"),
                                          "--seconds",
                                          "2",
                                          "--dt",
                                          "0.02",
                                          "--trace",
                                          "Ground:MeshCollider.triangleCount",
                                          "--trace",
                                          "Ball:transform.position.y"};
    PelmoraResult r = PelmoraProcess::Run(run);
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = Csv(r.out);
    ASSERT_EQ(rows.size(), 101u);
    // Six faces of two triangles each.
    EXPECT_EQ(rows.back()[2], "12");
    // The ball's centre comes to rest one radius of 0.5 above that top.
    EXPECT_NEAR(Cell(rows.back(), 3), 1.0f, 0.02f) << "rests on the box's top at 0.5";

    // A collider source of its own wins over the filter's: the ramp's slope passes y = 0 under the ball.
    std::vector<std::string> ramp = run;
    // The MeshFilter keeps its box, so a changed triangle count can only come from the collider's
    // own mesh.
    ramp.insert(ramp.end(), {"--set", R"(MeshCollider.mesh={"primitive":"ramp","size":[20,1,20]})"});
    r = PelmoraProcess::Run(ramp);
    ASSERT_EQ(r.status, 0) << r.err;
    rows = Csv(r.out);
    // A wedge has two triangular ends and three rectangular sides of two triangles each: 2 + 6 =
    // 8.
    EXPECT_EQ(rows.back()[2], "8");
    EXPECT_LT(Cell(rows.back(), 3), 0.9f);
}

// One refused command line. The name becomes part of the GoogleTest test name, so it must be
// unique and hold only letters, digits and underscores; error is a piece of text the error line
// must contain.
struct BadSceneRun {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

// GoogleTest finds this through the type's namespace and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BadSceneRun& c, std::ostream* os) { *os << c.name; }

class BadSceneRunTest : public SceneDataTest, public ::testing::WithParamInterface<BadSceneRun> {};

TEST_P(BadSceneRunTest, GivesOneErrorLineAndStatusTwo) {
    // All the files are written for every case, so a table row can name whichever it needs.
    WriteFile(Path("line.json"), kLineScene);
    WriteFile(Path("broken.json"),
              R"({ "objects": [ { "name": "A", "components": [ { "type": "NoSuchThing" } ] } ] })");
    WriteFile(
        Path("nomodel.json"),
        R"({ "objects": [ { "name": "A", "components": [ { "type": "MeshFilter", "mesh": "@models/missing.glb#X" } ] } ] })");
    // A copy, since the parameter is const and the placeholder has to be replaced.
    std::vector<std::string> args = GetParam().args;
    // The temporary folder is known only at run time, so the table writes {dir} for it. Only the
    // first one in an argument is replaced, and 5 is the placeholder's length.
    for (std::string& a : args)
        if (const auto at = a.find("{dir}"); at != std::string::npos) a.replace(at, 5, dir.path().string());
    const PelmoraResult r = PelmoraProcess::Run(args);
    EXPECT_EQ(r.status, 2);
    const auto lines = r.errLines();
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // rfind with position 0 can match only at the start, so this checks the line's prefix.
    EXPECT_EQ(lines[0].rfind("ERROR ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().error), std::string::npos) << lines[0];
}

// clang-format off
const BadSceneRun kBadSceneRuns[] = {
    {"SetUnknownField", {"--headless", "--set", "DemoMover.motion.sped=3"}, "sped"},
    {"SetUnknownType", {"--headless", "--set", "NoSuchType.speed=3"}, "NoSuchType"},
    {"SetBadValue", {"--headless", "--set", "DemoMover.motion.speed=fast"}, "DemoMover.motion.speed"},
    {"SetWithoutValue", {"--headless", "--set", "DemoMover.motion.speed"}, "DemoMover.motion.speed"},
    {"TraceUnknownField", {"--headless", "--trace", "DemoMover.motion.sped"}, "sped"},
    {"TraceARecord", {"--headless", "--trace", "DemoMover.motion"}, "not a number"},
    {"TraceAComponentNotOnTheObject", {"--headless", "--scene-file", "{dir}/line.json", "--trace", "Rider/Lamp:DemoMover.spinSpeed"},
     "matches no component"},
    {"BrokenSceneFile", {"--headless", "--scene-file", "{dir}/broken.json"}, "broken.json"},
    {"MissingModelFile", {"--headless", "--scene-file", "{dir}/nomodel.json"},
     "nomodel.json: /objects/0/components/0/mesh: no model file \"models/missing.glb\""},
    {"SetAShapeOfNoSize", {"--headless", "--set", R"(MeshFilter.mesh={"primitive":"box","size":[0,1,1]})"}, "/size/0: expected a length above 0"},
    {"UnknownSceneName", {"--headless", "--scene", "no-such-scene"}, "no-such-scene"},
    {"AudioOutInAMissingFolder", {"--headless", "--audio-out", "{dir}/no/such/folder/ride.wav"}, "ride.wav"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Refused, BadSceneRunTest, ::testing::ValuesIn(kBadSceneRuns),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
