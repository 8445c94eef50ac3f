// Scene files, scripts and flags made to crash, hang or exhaust the game, run through the real binary:
// each is refused with the loader's one error line and status 2, or survived with one error line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

// A string literal supplied by the build. This and kBike must be defined before kRide and
// kHostileRuns, whose initialisers join them into longer strings.
const std::string kSource = PELMORA_SOURCE_DIR;
const std::string kBike = "Kestrel.KestrelBikeController.bikeReferences.";

// Refused asks for status 2 and nothing but the error on standard error. Survived asks for status
// 0, the closing line after 3 frames and exactly one error among the other lines, so such a row
// has to run three frames.
enum class Outcome { Refused, Survived };

// One row of the table. An empty make means the row needs no file written for it, as with a bad
// flag value or a scene from the source tree.
struct HostileRun {
    const char* name;
    // Writes the row's files into the scratch folder.
    std::function<void(const std::string& dir)> make;
    std::vector<std::string> args;  // "{dir}" stands for the scratch folder
    Outcome outcome;
    // Compared as it stands: "{dir}" is not filled in here, so rows quote a path from its file
    // name on, as in "scene.json: ...".
    const char* says;  // found in the one error line
};

// Shows a failing row by its name; it has to share the namespace of HostileRun for GoogleTest to
// find it.
void PrintTo(const HostileRun& c, std::ostream* os) { *os << c.name; }

// Objects depth deep, each with this transform, around the innermost.
std::string Nest(int depth, const std::string& innermost, const std::string& transform = "") {
    // The innermost object counts as one level, so depth - 1 wrappers go around it. Nest(256, ...)
    // makes 255 wrappers and puts the template at level 256, the last one allowed, so the
    // template's own children are what go too deep.
    std::string text;
    const std::string placed = transform.empty() ? "" : R"("transform": { )" + transform + " }, ";
    for (int i = 0; i < depth - 1; ++i) text += R"({ "name": "N", )" + placed + R"("children": [ )";
    text += innermost;
    for (int i = 0; i < depth - 1; ++i) text += " ] }";
    return text;
}

// The returned function keeps its own copy of the text, because the table outlives the argument
// and the file can only be written once the test knows its scratch folder. The file name must
// match the one in kSceneFile.
std::function<void(const std::string&)> Scene(std::string text) {
    return [text](const std::string& dir) { WriteFile(dir + "/scene.json", text); };
}

// The same for an input script; the row has to pass "{dir}/script.input" itself.
std::function<void(const std::string&)> Script(std::string text) {
    return [text](const std::string& dir) { WriteFile(dir + "/script.input", text); };
}

// The comma goes before each object but the first, which keeps the JSON valid for a count of 0 or
// 1 too. With 300 objects and a limit of 100, the error points at /objects/100, the 101st counting
// from zero.
std::string Objects(int count) {
    std::string text = R"({ "objects": [ )";
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + std::string(R"({ "name": "O" })");
    return text + " ] }";
}

// A canvas showing one text.
std::string Label(const std::string& text) {
    return R"({ "objects": [ { "name": "C", "components": [ { "type": "Canvas" } ], "children": [ { "name": "T",
        "components": [ { "type": "UiRect" }, { "type": "Text", "text": ")" +
           text + R"(" } ] } ] } ] })";
}

const std::vector<std::string> kSceneFile = {"--headless", "--frames", "3", "--scene-file", "{dir}/scene.json"};
const std::vector<std::string> kRide = {"--headless", "--frames", "3", "--scene-file",
                                        kSource + "/tests/bike/scenes/flat.json"};

// Takes args by value, so the shared lists kSceneFile and kRide stay as they are for the other
// rows.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Rows with control characters expect them spelled out in the message: "\\x1b" is a backslash and
// three letters or digits, not the escape byte. The NUL row gives its length, 17 + 1 + 16 = 34,
// since a string made from the bare literal would end at the NUL. In the nested scales, 1000 per
// level gives 1e3, 1e6 and then 1e9, so the third object is the first past 1e6.
const HostileRun kHostileRuns[] = {
    {"BikeWhoseSkidmarksAreTheBike", nullptr,
     With(kRide, {"--set", kBike + "skidmarksPrefab=@templates/bikes/kestrel.json"}), Outcome::Survived,
     "template \"templates/bikes/kestrel.json\" instantiates itself while its instance is being made; refused"},
    {"BikeWhoseSkidmarksAndSmokeAreTheBike", nullptr,
     With(kRide, {"--set", kBike + "skidmarksPrefab=@templates/bikes/kestrel.json", "--set",
                  kBike + "tireSmokePrefab=@templates/bikes/kestrel.json"}),
     Outcome::Survived, "instantiates itself"},
    {"MoreObjectsThanAllowed", Scene(Objects(300)), With(kSceneFile, {"--max-objects", "100"}), Outcome::Refused,
     "scene.json: /objects/100: the load makes more than 100 objects and components; refused (--max-objects)"},
    {"ObjectLimitOfZero",
     nullptr,
     {"--headless", "--max-objects", "0"},
     Outcome::Refused,
     "--max-objects must be a whole number above 0, got '0'"},
    {"TemplateNestedPastTheLimit",
     Scene(R"({ "objects": [ )" + Nest(256, R"({ "template": "@templates/bikes/kestrel.json" })") + " ] }"), kSceneFile,
     Outcome::Refused,
     "templates/bikes/kestrel.json: /children: objects nested more than 256 deep counting the 255 levels that include "
     "this template"},
    {"ObjectsNestedPastTheLimit", Scene(R"({ "objects": [ )" + Nest(300, "{}") + " ] }"), kSceneFile, Outcome::Refused,
     ": objects nested more than 256 deep"},
    {"MillionsOfBrackets", Scene(std::string(4'000'000, '[')), kSceneFile, Outcome::Refused,
     "/0/0: values nested more than 1024 deep"},
    {"FileLargerThanAllowed",
     [](const std::string& dir) {
         // resize_file can only grow a file that exists, so an empty one is written first. 200 <<
         // 20 is 209715200 bytes, above the 134217728 named in the error.
         WriteFile(dir + "/scene.json", "");
         std::filesystem::resize_file(dir + "/scene.json", std::uintmax_t(200) << 20);  // sparse: no disk used
     },
     kSceneFile, Outcome::Refused,
     "scene.json: : the file is 209715200 bytes, more than the 134217728 a scene or template file may have"},
    {"SceneFileThatIsAFolder",
     nullptr,
     {"--headless", "--scene-file", "{dir}"},
     Outcome::Refused,
     ": : is a folder, not a file"},
    {"NulByteEndingTheSceneEarly", Scene(std::string("{ \"objects\": [] }\0{ \"objects\": 1 }", 34)), kSceneFile,
     Outcome::Refused, "scene.json: : a NUL byte at line 1, column 18 (byte 17); the file must be text"},
    {"KeyForgingALogLine", Scene(R"({ "objects": [ { "x\nERROR forged \u001b[2J": 1 } ] })"), kSceneFile,
     Outcome::Refused, "unknown key \"x\\nERROR forged \\x1b[2J\" in an object"},
    {"KeyOfAMegabyte", Scene(R"({ "objects": [ { ")" + std::string(1'000'000, 'k') + R"(": 1 } ] })"), kSceneFile,
     Outcome::Refused, "kkk...\" in an object"},
    {"InputScriptForgingALogLine",
     Script("0 key_down W\x1b]0;title\x07\n"),
     {"--headless", "--frames", "1", "--input", "{dir}/script.input"},
     Outcome::Refused,
     "script.input:1: unknown key 'W\\x1b]0;title\\x07'"},
    {"SetValueForgingALogLine",
     nullptr,
     {"--headless", "--set", "DemoMover.motion.speed=1\nERROR forged"},
     Outcome::Refused,
     "--set DemoMover.motion.speed=1\\nERROR forged: "},
    {"TraceForgingALogLine",
     nullptr,
     {"--headless", "--trace", "Nobody\x1b[31m:transform.position"},
     Outcome::Refused,
     "no object \"Nobody\\x1b[31m\" in the scene"},
    {"ScaleOfTenToTheThirty", Scene(R"({ "objects": [ { "transform": { "scale": [1e30, 1, 1] } } ] })"), kSceneFile,
     Outcome::Refused, "/objects/0/transform/scale/0: a scale is at most 1e+06 either way on each axis"},
    {"NestedScalesOverflowingTheWorld",
     Scene(R"({ "objects": [ )" + Nest(30, "{}", R"("scale": [1000, 1, 1])") + " ] }"), kSceneFile, Outcome::Refused,
     "/objects/0/children/0/children/0/transform: inside its parents \"N\" reaches a world scale of 1e+09; at most "
     "1e+06"},
    // Each character laid out takes memory: 10 million once took gigabytes.
    {"TextOfTenMillionCharacters", Scene(Label(std::string(10'000'000, 'x'))), kSceneFile, Outcome::Refused,
     "scene.json: /objects/0/children/0/components/1/text: a text of 10000000 bytes; \"text\" holds at most 16384"},
    {"TextSetPastTheBound", Scene(Label("short")), With(kSceneFile, {"--set", "Text.text=" + std::string(16385, 'x')}),
     Outcome::Refused, "...: \"Text.text\": a text of 16385 bytes; \"text\" holds at most 16384"},
};

class HostileSceneTest : public ::testing::TestWithParam<HostileRun> {
protected:
    std::vector<std::string> Args() const {
        std::vector<std::string> args = GetParam().args;
        // Fills in the first "{dir}" of each argument, which is enough because no row uses it
        // twice in one. It works on a copy, as the row itself is const.
        for (std::string& a : args)
            if (const auto at = a.find("{dir}"); at != std::string::npos) a.replace(at, 5, dir.path().string());
        return args;
    }
    TempDir dir;
};

TEST_P(HostileSceneTest, IsRefusedOrSurvivedWithOneErrorLine) {
    const HostileRun& c = GetParam();
    // The files must be in place before the program starts. Calling an empty std::function would
    // throw, hence the test.
    if (c.make) c.make(dir.path().string());
    const PelmoraResult r = PelmoraProcess::Run(Args());
    std::vector<std::string> errors;
    for (const std::string& line : r.errLines()) {
        // Checks each line, not just the error. A raw newline can't be seen here, but it would
        // split the message: "ERROR forged" would then begin a line of its own and break the
        // counts below.
        EXPECT_EQ(line.find_first_of("\x1b\r\x07"), std::string::npos) << "raw control character in: " << line;
        // A message has to shorten what it quotes: the key of a million characters may appear only
        // as its beginning and "...".
        EXPECT_LT(line.size(), 2000u);
        if (line.rfind("ERROR ", 0) == 0) errors.push_back(line);
    }
    if (c.outcome == Outcome::Refused) {
        EXPECT_EQ(r.status, 2) << r.err;
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    } else {
        EXPECT_EQ(r.status, 0) << r.err;
        // Status 0 alone would not show that the game went on after the error; this line shows it
        // ran all its frames.
        EXPECT_NE(r.err.find("INFO done after 3 frames"), std::string::npos) << r.err;
    }
    // Fatal because errors[0] is read next. For a refused run it also shows that the single line
    // is an ERROR line.
    ASSERT_EQ(errors.size(), 1u) << r.err;
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Table, HostileSceneTest, ::testing::ValuesIn(kHostileRuns),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
