/*
 * Writes scene files that are each broken in one way and checks that the asset library refuses
 * them with the expected error line. The table of cases runs through one parameterised test, which
 * gives each row its own temporary assets folder, a set of small templates the rows can include,
 * and a library rooted there. The tests after it cover what a table row cannot: a template that
 * points at itself, templates kept from an earlier load, a symbolic link, odd bytes and very deep
 * nesting. Folders and files have to be on disk before the load that reads them. A failed load
 * must also leave the library's count of templates as it was.
 */
#include "tests/data/DataFixture.h"

#include "platform/core/Printable.h"

using namespace platform;

namespace {

// One row of the table. The text is written out as the scene file and the line is compared in
// full, so a change to the wording, the pointer or the list of allowed names in a loader message
// has to be made here as well.
struct BadFile {
    // Printed when a check fails, to tell which row it was; it has no part in the load.
    const char* what;
    const char* text;  // scenes/case.json
    const char* line;  // the one error line
};

// Templates the cases include.
void WriteTemplates(const std::filesystem::path& root) {
    // The stream is a temporary, so the file is flushed and closed at the end of this one
    // statement and can be read straight after. Nothing checks that the open worked.
    auto write = [&](const char* name, const char* text) { std::ofstream(root / "templates" / name) << text; };
    // Both folders come before the first write because std::ofstream makes no folders; without
    // them the templates would silently be missing and the rows would fail with the wrong message.
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "scenes");
    // The override rows build on this one. It holds a single object with a single Marker, so
    // "#Nope" and "#.:Test.Lamp" find nothing, while "#.:Marker" is found and the fault moves on
    // to the value.
    write("good.json", R"({ "name": "Good", "components": [ { "type": "Marker", "id": 1 } ] })");
    // Reading starts at loop_a, goes on to loop_b and there meets loop_a again, so the error
    // belongs to loop_b. The plain child "X" stands ahead of the include to make the expected
    // pointer /children/1 and not /children/0, which shows that the index is really counted.
    write("loop_a.json", R"({ "name": "A", "children": [ { "template": "@templates/loop_b.json" } ] })");
    write("loop_b.json",
          R"({ "name": "B", "children": [ { "name": "X" }, { "template": "@templates/loop_a.json" } ] })");
    // Names itself through a component field, not through the "template" key, so reading it does
    // not include it in itself.
    write("self.json", R"({ "name": "S", "components": [ { "type": "Test.Rig", "spawn": "@templates/self.json" } ] })");
    // The misspelt "idd" sits two includes down: the scene names outer.json, which names this
    // file. The error has to carry this file's name and a pointer from this file's root, not the
    // scene's.
    write("bad_inner.json", R"({ "name": "I", "components": [ { "type": "Marker", "idd": 1 } ] })");
    write("outer.json", R"({ "name": "O", "children": [ { "template": "@templates/bad_inner.json" } ] })");
    write("syntax.json", "{ \"name\": \"S\",\n  \"tag\": nope }");
    // Scales multiply down the tree: 1000 times 1000 is 1e6 for "Inner", which is just the limit,
    // so the template is within bounds by itself. The row that puts it under a parent of scale 100
    // reaches 1e8 and has to be refused at the place of the include.
    write("big.json", R"({ "name": "Big", "transform": { "scale": [1000, 1, 1] },
                           "children": [ { "name": "Inner", "transform": { "scale": [1000, 1, 1] } } ] })");
}

// Each expected line is the file, a JSON pointer counted from 0, and the message. Syntax errors
// count lines and columns from 1: in the first row the stray brace is character 31. Faults in a
// template lead with the template's name. The range rows work on world values, so each number may
// be allowed alone: scale 1e6 with a child of 10 gives 1e7, over the limit of 1e6, and position
// 1e5 under scale -1000 gives -1e8, over the limit of 1e7.
const BadFile kBadFiles[] = {
    {"syntax error", "{ \"objects\": [ { \"name\": \"A\", } ] }",
     "scenes/case.json: /objects/0/name: syntax error at line 1, column 31: unexpected '}'; expected string literal"},
    {"syntax error inside a template", R"({ "objects": [ { "template": "@templates/syntax.json" } ] })",
     "templates/syntax.json: /tag: syntax error at line 2, column 11: invalid literal; last read: '\"tag\": no'"},
    {"duplicate key", R"({ "objects": [ { "name": "A", "name": "B" } ] })",
     "scenes/case.json: /objects/0/name: duplicate key \"name\""},
    {"not a scene", R"([ 1, 2 ])", "scenes/case.json: : expected a scene {\"objects\": [...]}"},
    {"unknown scene key", R"({ "object": [] })",
     "scenes/case.json: /object: unknown key \"object\" in a scene (objects or fixedDeltaTime)"},
    {"unknown object key", R"({ "objects": [ { "name": "A", "compnents": [] } ] })",
     "scenes/case.json: /objects/0/compnents: unknown key \"compnents\" in an object (name, tag, layer, active, "
     "static, transform, components, children or template)"},
    {"unknown type", R"({ "objects": [ { "components": [ { "type": "Test.Rigg" } ] } ] })",
     "scenes/case.json: /objects/0/components/0/type: unknown component type \"Test.Rigg\""},
    {"component without type", R"({ "objects": [ { "components": [ { "id": 1 } ] } ] })",
     "scenes/case.json: /objects/0/components/0: a component needs a \"type\""},
    {"transform as a component", R"({ "objects": [ { "components": [ { "type": "Transform" } ] } ] })",
     "scenes/case.json: /objects/0/components/0/type: every object has its transform: write it as the object's "
     "\"transform\""},
    {"unknown field", R"({ "objects": [ { "components": [ { "type": "Marker", "idd": 1 } ] } ] })",
     "scenes/case.json: /objects/0/components/0/idd: unknown field \"idd\" in Marker"},
    {"unknown field in a nested record",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "tuning": { "limits": { "gear": 1 } } } ] } ] })",
     "scenes/case.json: /objects/0/components/0/tuning/limits/gear: unknown field \"gear\" in Limits"},
    {"run-time state in a file", R"({ "objects": [ { "components": [ { "type": "Test.Rig", "currentGear": 2 } ] } ] })",
     "scenes/case.json: /objects/0/components/0/currentGear: \"currentGear\" is run-time state of Test.Rig and is "
     "never loaded"},
    {"a property in a file",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "velocity": [0, 0, 0] } ] } ] })",
     "scenes/case.json: /objects/0/components/0/velocity: \"velocity\" is a read-only property of Test.Rig"},
    {"string for a number",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "tuning": { "maxSpeed": "fast" } } ] } ] })",
     "scenes/case.json: /objects/0/components/0/tuning/maxSpeed: expected a number"},
    {"fraction for an int", R"({ "objects": [ { "components": [ { "type": "Marker", "id": 1.5 } ] } ] })",
     "scenes/case.json: /objects/0/components/0/id: expected a whole number"},
    {"vector of two",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "tuning": { "offset": [1, 2] } } ] } ] })",
     "scenes/case.json: /objects/0/components/0/tuning/offset: expected a list of 3 numbers"},
    {"unknown enum name",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "tuning": { "drive": "All" } } ] } ] })",
     "scenes/case.json: /objects/0/components/0/tuning/drive: unknown name \"All\" (expected one of Front, Rear, "
     "Both)"},
    {"unknown key name", R"({ "objects": [ { "components": [ { "type": "Test.Rig", "throttle": "Shift" } ] } ] })",
     "scenes/case.json: /objects/0/components/0/throttle: unknown name \"Shift\""},
    {"bad array element",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "tuning": { "gearSpeeds": [1, true] } } ] } ] })",
     "scenes/case.json: /objects/0/components/0/tuning/gearSpeeds/1: expected a number"},
    {"colour byte",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "tuning": { "tint": [1, 2, 300] } } ] } ] })",
     "scenes/case.json: /objects/0/components/0/tuning/tint/2: colour byte out of range 0..255"},
    {"enabled on a plain component",
     R"({ "objects": [ { "components": [ { "type": "Marker", "enabled": false } ] } ] })",
     "scenes/case.json: /objects/0/components/0/enabled: Marker has no enabled flag"},
    {"dangling reference",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Rig", "rider": "#B" } ] } ] })",
     "scenes/case.json: /objects/0/components/0/rider: dangling reference \"#B\": no object \"B\" at the top of the "
     "scene"},
    {"dangling child reference",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Rig", "wheels": [ { "pivot": "#./Hub" } ] } ] } ] })",
     "scenes/case.json: /objects/0/components/0/wheels/0/pivot: dangling reference \"#./Hub\": no object \"Hub\" under "
     "\"A\""},
    {"reference without '#'", R"({ "objects": [ { "components": [ { "type": "Test.Rig", "rider": "A" } ] } ] })",
     "scenes/case.json: /objects/0/components/0/rider: expected a reference \"#Path/To/Object\" or null"},
    {"ambiguous path",
     R"({ "objects": [ { "name": "A", "children": [ { "name": "W" }, { "name": "W" } ],
                         "components": [ { "type": "Test.Rig", "rotator": "#A/W" } ] } ] })",
     "scenes/case.json: /objects/0/components/0/rotator: ambiguous path \"#A/W\": 2 objects named \"W\" under \"A\""},
    {"ambiguous component",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Lamp" }, { "type": "Test.Lamp" },
                                                       { "type": "Test.Rig", "lamp": "#." } ] } ] })",
     "scenes/case.json: /objects/0/components/2/lamp: ambiguous reference \"#.\": 2 components on \"A\" fit; name one "
     "with \":Type\""},
    {"reference of the wrong type",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Marker" }, { "type": "Test.Rig", "lamp": "#A:Marker" } ] } ] })",
     "scenes/case.json: /objects/0/components/1/lamp: wrong type: Marker is not a Lamp"},
    {"no component that fits",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Marker" }, { "type": "Test.Rig", "lamp": "#A" } ] } ] })",
     "scenes/case.json: /objects/0/components/1/lamp: dangling reference \"#A\": no component on \"A\" is a Lamp"},
    {"unknown operation",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Lamp" },
         { "type": "Test.Rig", "onStart": [ { "target": "#A:Test.Lamp", "method": "TurnOff" } ] } ] } ] })",
     "scenes/case.json: /objects/0/components/1/onStart/0/method: Test.Lamp has no operation \"TurnOff\""},
    {"operation argument of the wrong kind",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Lamp" },
         { "type": "Test.Rig", "onStart": [ { "target": "#A", "method": "SetLevel", "argument": "high" } ] } ] } ] })",
     "scenes/case.json: /objects/0/components/1/onStart/0/argument: \"SetLevel\" takes an int argument"},
    {"missing template file", R"({ "objects": [ { "template": "@templates/none.json" } ] })",
     "scenes/case.json: /objects/0/template: no template file \"templates/none.json\""},
    {"template path out of the assets folder", R"({ "objects": [ { "template": "@templates/../../etc/passwd" } ] })",
     "scenes/case.json: /objects/0/template: asset path \"templates/../../etc/passwd\" leads out of the assets folder"},
    {"absolute template path", R"({ "objects": [ { "template": "@/etc/passwd" } ] })",
     "scenes/case.json: /objects/0/template: asset path \"/etc/passwd\" is absolute; asset paths are relative to the "
     "assets folder"},
    {"template field out of the assets folder",
     R"({ "objects": [ { "components": [ { "type": "Test.Rig", "spawn": "@../scenes/case.json" } ] } ] })",
     "scenes/case.json: /objects/0/components/0/spawn: asset path \"../scenes/case.json\" leads out of the assets "
     "folder"},
    {"template that includes itself", R"({ "objects": [ { "template": "@templates/loop_a.json" } ] })",
     "templates/loop_b.json: /children/1/template: template \"templates/loop_a.json\" includes itself"},
    {"fault inside an included template", R"({ "objects": [ { "template": "@templates/outer.json" } ] })",
     "templates/bad_inner.json: /components/0/idd: unknown field \"idd\" in Marker"},
    {"override of an object the template lacks",
     R"({ "objects": [ { "template": "@templates/good.json", "overrides": { "#Nope": { "active": false } } } ] })",
     "scenes/case.json: /objects/0/overrides/#Nope: dangling reference \"#Nope\": no object \"Nope\" under \"Good\""},
    {"override of a component the object lacks",
     R"({ "objects": [ { "template": "@templates/good.json", "overrides": { "#.:Test.Lamp": { "brightness": 2 } } } ] })",
     "scenes/case.json: /objects/0/overrides/#.:Test.Lamp: dangling reference \"#.:Test.Lamp\": no component Test.Lamp "
     "on \"Good\""},
    {"bad value in an override",
     R"({ "objects": [ { "template": "@templates/good.json", "overrides": { "#.:Marker": { "id": "one" } } } ] })",
     "scenes/case.json: /objects/0/overrides/#.:Marker/id: expected a whole number"},
    {"zero fixed step", R"({ "fixedDeltaTime": 0, "objects": [] })",
     "scenes/case.json: /fixedDeltaTime: the fixed step must be above 0 seconds"},
    {"control characters in a key", R"({ "objects": [ { "na\nme\u001b": 1 } ] })",
     "scenes/case.json: /objects/0/na\\nme\\x1b: unknown key \"na\\nme\\x1b\" in an object (name, tag, layer, active, "
     "static, transform, components, children or template)"},
    {"position out of range", R"({ "objects": [ { "transform": { "position": [0, 2e7, 0] } } ] })",
     "scenes/case.json: /objects/0/transform/position/1: a position is at most 1e+07 either way on each axis"},
    {"scale out of range", R"({ "objects": [ { "transform": { "scale": [1, 1, -1e30] } } ] })",
     "scenes/case.json: /objects/0/transform/scale/2: a scale is at most 1e+06 either way on each axis"},
    {"nested scales", R"({ "objects": [ { "transform": { "scale": [1e6, 1, 1] },
                                           "children": [ { "name": "C", "transform": { "scale": [10, 1, 1] } } ] } ] })",
     "scenes/case.json: /objects/0/children/0/transform: inside its parents \"C\" reaches a world scale of 1e+07; at "
     "most "
     "1e+06 either way on each axis"},
    {"position under a scaled parent", R"({ "objects": [ { "transform": { "scale": [1, -1000, 1] },
                                           "children": [ { "name": "C", "transform": { "position": [0, 1e5, 0] } } ] } ] })",
     "scenes/case.json: /objects/0/children/0/transform: inside its parents \"C\" reaches a world position of -1e+08; "
     "at "
     "most 1e+07 either way on each axis"},
    {"scale through a template",
     R"({ "objects": [ { "transform": { "scale": [100, 1, 1] }, "children": [ { "template": "@templates/big.json" } ] } ] })",
     "scenes/case.json: /objects/0/children/0: inside its parents \"Inner\" reaches a world scale of 1e+08; at most "
     "1e+06 "
     "either way on each axis"},
};

// WithParamInterface adds only GetParam, as DataFixture already brings the test base class.
// Deriving from TestWithParam instead would bring in a second one.
class MalformedFileTest : public DataFixture, public ::testing::WithParamInterface<BadFile> {};

// Runs once for each row of the table. The folder and library are made anew each time, so the
// template count starts from nothing and no row can lean on what another one read.
TEST_P(MalformedFileTest, IsRefusedWithOneLineAndLoadsNothing) {
    const BadFile& c = GetParam();
    TempDir dir;
    // The templates are written for all rows, including those that name none, which keeps the rows
    // free of set-up of their own.
    WriteTemplates(dir.path());
    WriteFile(dir.path() / "scenes/case.json", c.text);
    // The library's root is the temporary folder, and both "scenes/case.json" and the
    // "@templates/..." references are taken from there. That is why the expected lines hold short
    // relative paths and do not change from run to run.
    AssetLibrary library(dir.path());
    std::string error;
    // A check that lets the test go on, so a row that loads by mistake still shows what its error
    // line held.
    EXPECT_EQ(library.LoadSceneAsset("scenes/case.json", error), nullptr) << c.what;
    // Equality rather than a search: a second message or a trailing newline would fail the row
    // too.
    EXPECT_EQ(error, c.line) << c.what;
    // No template read on the way is kept.
    EXPECT_EQ(library.templateCount(), 0u) << c.what;
}

// ValuesIn copies the rows, which is fine because they hold only pointers to string literals.
// GoogleTest numbers the tests by position from 0, so a row put in the middle shifts the numbers
// of those after it; a filter that picks one row by number has to follow.
INSTANTIATE_TEST_SUITE_P(Table, MalformedFileTest, ::testing::ValuesIn(kBadFiles));

// The counterpart to the loop rows: the same kind of circle, but made through a field, has to load
// and give a usable object.
TEST_F(DataFixture, TemplateFieldMayPointAtItsOwnFile) {
    // A spawner that makes copies of itself is no inclusion: the field only points at the template.
    TempDir dir;
    WriteTemplates(dir.path());
    AssetLibrary library(dir.path());
    std::string error;
    // The result is a plain pointer that the test does not free. The library is declared ahead of
    // the scene and so outlives it, which keeps the template there for as long as the objects made
    // from it.
    const DataTemplate* self = library.LoadTemplate("templates/self.json", error);
    // Stops the test here on failure, since the pointer is dereferenced below.
    ASSERT_TRUE(self) << error;
    Scene scene;
    GameObject& made = scene.Instantiate(*self);
    // Compares addresses, not contents: the field must lead to the very template that was loaded,
    // and a second copy read from the same file would fail.
    EXPECT_EQ(made.GetComponent<datatest::Rig>()->spawn, self);
}

// A failed load has to take back what it added and nothing more. The scene mixes a template the
// library already holds with one that breaks further down.
TEST_F(DataFixture, FailedLoadKeepsTemplatesLoadedBefore) {
    TempDir dir;
    WriteTemplates(dir.path());
    AssetLibrary library(dir.path());
    std::string error;
    // Has to succeed before the scene is tried, because the count at the end is measured against
    // this one template.
    ASSERT_TRUE(library.LoadTemplate("templates/good.json", error)) << error;
    // The first object uses the template already held and the second fails inside bad_inner.json,
    // so the load goes wrong after good use of an old template.
    WriteFile(dir.path() / "scenes/case.json",
              R"({ "objects": [ { "template": "@templates/good.json" }, { "template": "@templates/outer.json" } ] })");
    EXPECT_FALSE(library.LoadSceneAsset("scenes/case.json", error));
    // The one left is good.json. Clearing everything on failure would give 0, and keeping
    // outer.json would give 2 or more.
    EXPECT_EQ(library.templateCount(), 1u);
}

}  // namespace

namespace {

// The reference has no ".." in it and looks like a path inside the assets folder; only by
// following the link on disk can the library tell that it leads out. The message is the same as
// for a written "..".
TEST_F(DataFixture, LinkOutOfTheAssetsFolderIsRefused) {
    // Two separate folders, so the target of the link is not below the assets root by any route.
    TempDir outside, assets;
    // A well-formed template, so that its content gives no other reason for the refusal.
    WriteFile(outside.path() / "secret.json", R"({ "name": "Secret" })");
    // create_symlink makes no parent folders, so this one has to exist first.
    std::filesystem::create_directories(assets.path() / "templates");
    // The target comes first and the name of the link second. This overload throws if the link
    // cannot be made, which fails the test rather than letting it run without a link.
    std::filesystem::create_symlink(outside.path(), assets.path() / "templates/link");
    WriteFile(assets.path() / "scenes/case.json",
              R"({ "objects": [ { "template": "@templates/link/secret.json" } ] })");
    AssetLibrary library(assets.path());
    std::string error;
    EXPECT_FALSE(library.LoadSceneAsset("scenes/case.json", error));
    EXPECT_EQ(error,
              "scenes/case.json: /objects/0/template: asset path \"templates/link/secret.json\" leads out of the "
              "assets folder");
}

}  // namespace

namespace {

// Like a row of the table above, but for content that is too long or too odd to compare whole.
struct OddFile {
    const char* what;
    // A std::string keeps its own length, so a NUL byte can stand in the middle; a char pointer
    // would end the text there.
    std::string bytes;
    const char* says;  // found in the error line
};

// Input that may be a million bytes long still has to give a short error line that can be printed.
// The line is therefore searched for a telling part, then measured and checked for its characters.
TEST_F(DataFixture, FilesOfOddBytesAreRefusedWithOneShortLine) {
    using namespace std::string_literals;
    const OddFile cases[] = {
        {"NUL after the document", "{ \"objects\": [] }\n\0{ \"objects\": 7 }"s,
         "scenes/case.json: : a NUL byte at line 2, column 1 (byte 18); the file must be text"},
        {"NUL inside the document", "{ \"objects\": [\0] }"s, ": : a NUL byte at line 1, column 15 (byte 14)"},
        {"a million brackets", std::string(1'000'000, '['), "/0/0: values nested more than 1024 deep"},
        {"a key of a megabyte", "{ \"" + std::string(1'000'000, 'k') + "\": 1 }", ": unknown key \"kkkkkkkkkk"},
        {"a string left open", "{ \"objects\": \"" + std::string(1'000'000, 's'),
         ": syntax error at line 1, column 1000015"},
    };
    for (const OddFile& c : cases) {
        TempDir dir;
        WriteFile(dir.path() / "scenes/case.json", c.bytes);
        AssetLibrary library(dir.path());
        std::string error;
        EXPECT_EQ(library.LoadSceneAsset("scenes/case.json", error), nullptr) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // The key of a megabyte is the reason for this limit: the message quotes the key, so it
        // has to cut it short.
        EXPECT_LT(error.size(), 1000u) << c.what;
        EXPECT_TRUE(Printable::IsClean(error)) << c.what << ": " << error;
    }
}

// Tests the limit on nested objects, which is apart from the limit of 1024 on nested JSON values.
TEST_F(DataFixture, HierarchyTooDeepIsRefused) {
    std::string text = R"({ "objects": [ )";
    // Has to be above 256 and still keep the JSON below its own limit. Each object adds two
    // levels, itself and its list of children, so 300 objects make 602 levels with the outer two.
    // From 512 objects on, the JSON limit would be passed as well.
    const int depth = 300;
    for (int i = 0; i < depth; ++i) text += R"({ "name": "N", "children": [ )";
    // Closes what the loop above opened, the list first and then the object. The innermost list
    // stays empty, so the text is valid JSON and depth is its only fault.
    for (int i = 0; i < depth; ++i) text += "] }";
    text += " ] }";
    TempDir dir;
    WriteFile(dir.path() / "deep.json", text);
    AssetLibrary library(dir.path());
    std::string error;
    // Takes a path on disk, where LoadSceneAsset takes one relative to the assets folder.
    EXPECT_FALSE(library.LoadSceneFile(dir.path() / "deep.json", error));
    EXPECT_NE(error.find(": objects nested more than 256 deep"), std::string::npos) << error;
}

}  // namespace
