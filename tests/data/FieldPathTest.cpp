/*
 * Tests the text paths that name a component field, such as "BikeB:Test.Rig.tuning.maxSpeed". A
 * path is parsed against the registered types alone; it can then read numbers, set a value from
 * text, or find the components it applies to in a scene. The later tests follow the same paths as
 * settings, held by the asset library or applied in a scene load hook, and check that the values
 * are in place before Awake. Error messages are compared word for word, so rewording one means
 * changing it here too.
 */
#include "platform/data/FieldPath.h"

#include "platform/data/FieldSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/reflect/ComponentType.h"
#include "tests/data/DataFixture.h"

using namespace platform;
using datatest::Lamp;
using datatest::Rig;

namespace {

struct BadPath {
    const char* text;
    const char* error;
};

// The message names the place where the lookup stopped: for "tuning.limits.gear" that is the
// record Limits, not the component.
const BadPath kBadPaths[] = {
    {"Tst.Rig.mass", "unknown component type in \"Tst.Rig.mass\""},
    {"Marker2.id", "unknown component type in \"Marker2.id\""},
    {"Test.Rig", "\"Test.Rig\" names the type Test.Rig but no field"},
    {"Test.Rig.mas", "Test.Rig has no field \"mas\""},
    {"Test.Rig.tuning.limits.gear", "Limits has no field \"gear\""},
    {"Test.Rig.mass.x", "\"mass\" has no fields, so no \"x\""},
    {"Test.Rig.tuning.offset.q", "\"offset\" has no coordinate \"q\" in \"Test.Rig.tuning.offset.q\""},
    {"Test.Rig.tuning.gearSpeeds[x]", "bad index in \"Test.Rig.tuning.gearSpeeds[x]\""},
    {"Test.Rig.mass[0]", "\"mass\" is not an array in \"Test.Rig.mass[0]\""},
    {":Test.Rig.mass", "no object path before ':' in \":Test.Rig.mass\""},
};

// DataFixture comes along for its SetUp, which registers the types; without them every row would
// fail as an unknown component type.
class FieldPathParseTest : public DataFixture, public ::testing::WithParamInterface<BadPath> {};

TEST_P(FieldPathParseTest, RefusesWithAReason) {
    FieldPath path;
    std::string error;
    EXPECT_FALSE(FieldPath::Parse(GetParam().text, path, error));
    EXPECT_EQ(error, GetParam().error);
}

// Makes each row a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, FieldPathParseTest, ::testing::ValuesIn(kBadPaths));

class FieldPathTest : public DataFixture {
protected:
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failure the caller still gets a path and carries on.
    FieldPath Parse(std::string_view text) {
        FieldPath p;
        std::string error;
        EXPECT_TRUE(FieldPath::Parse(text, p, error)) << text << ": " << error;
        return p;
    }
    // Expects the set to be refused and returns the reason, so callers need to compare only the
    // message.
    std::string SetError(std::string_view path, std::string_view value) {
        std::string error;
        EXPECT_FALSE(Parse(path).Set(rig, value, error)) << path;
        return error;
    }
    // Belongs to no scene. gtest builds a new fixture for each test, so each one starts from Rig's
    // defaults.
    Rig rig;
};

TEST_F(FieldPathTest, ReadsNumbersAsTraceColumns) {
    struct Case {
        const char* path;
        std::vector<double> values;
        std::vector<std::string> columns;
    };
    rig.tuning.offset = {1, 2, 3};
    rig.currentGear = 4;
    // A bool reads as 0 or 1 and an enum as its number. A vector, colour or rotation spreads over
    // one column per coordinate, each with its own suffix, while a path ending in a coordinate
    // gives a single column.
    const Case cases[] = {
        {"Test.Rig.mass", {150.0}, {"Test.Rig.mass"}},
        {"Test.Rig.tuning.maxSpeed", {60.0}, {"Test.Rig.tuning.maxSpeed"}},
        {"Test.Rig.tuning.abs", {1.0}, {"Test.Rig.tuning.abs"}},
        {"Test.Rig.tuning.drive", {1.0}, {"Test.Rig.tuning.drive"}},
        {"Test.Rig.tuning.offset",
         {1, 2, 3},
         {"Test.Rig.tuning.offset.x", "Test.Rig.tuning.offset.y", "Test.Rig.tuning.offset.z"}},
        {"Test.Rig.tuning.offset.y", {2.0}, {"Test.Rig.tuning.offset.y"}},
        {"Test.Rig.tuning.tint",
         {255, 0, 0, 255},
         {"Test.Rig.tuning.tint.r", "Test.Rig.tuning.tint.g", "Test.Rig.tuning.tint.b", "Test.Rig.tuning.tint.a"}},
        {"Test.Rig.tuning.gearSpeeds[2]", {30.0}, {"Test.Rig.tuning.gearSpeeds[2]"}},
        {"Test.Rig.tilt", {0, 0, 0, 1}, {"Test.Rig.tilt.x", "Test.Rig.tilt.y", "Test.Rig.tilt.z", "Test.Rig.tilt.w"}},
        {"Test.Rig.currentGear", {4.0}, {"Test.Rig.currentGear"}},
        {"Test.Rig.velocity", {1, 2, 60}, {"Test.Rig.velocity.x", "Test.Rig.velocity.y", "Test.Rig.velocity.z"}},
        {"Test.Rig.velocity.z", {60.0}, {"Test.Rig.velocity.z"}},
        {"Test.Rig.speeds[1]", {20.0}, {"Test.Rig.speeds[1]"}},
    };
    for (const Case& c : cases) {
        const FieldPath p = Parse(c.path);
        ASSERT_EQ(p.columnCount(), int(c.values.size())) << c.path;
        EXPECT_EQ(p.ColumnNames(), c.columns) << c.path;
        // Four is the widest value in the table, for colours and rotations. The -1 filling appears
        // in no expected result, so a column left unwritten is noticed.
        double out[4] = {-1, -1, -1, -1};
        ASSERT_TRUE(p.Read(rig, out)) << c.path;
        for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_DOUBLE_EQ(out[i], c.values[i]) << c.path << " " << i;
    }
}

TEST_F(FieldPathTest, ReadFailsForWhatIsNoNumber) {
    double out[4];
    // Parsing accepts the index, because the length of the array is known only once there is an
    // object to read.
    EXPECT_FALSE(Parse("Test.Rig.tuning.gearSpeeds[3]").Read(rig, out));  // past the end
    const FieldPath label = Parse("Test.Rig.label");
    // A text field is a valid path, as it can be set, but it has no number to show and so no
    // columns.
    EXPECT_EQ(label.columnCount(), 0);
    EXPECT_FALSE(label.Read(rig, out));
    Lamp lamp;
    EXPECT_FALSE(Parse("Test.Rig.mass").Read(lamp, out));  // another type
}

TEST_F(FieldPathTest, SetsFromCommandLineText) {
    std::string error;
    EXPECT_TRUE(Parse("Test.Rig.tuning.maxSpeed").Set(rig, "75.5", error)) << error;
    EXPECT_FLOAT_EQ(rig.tuning.maxSpeed, 75.5f);
    EXPECT_TRUE(Parse("Test.Rig.tuning.drive").Set(rig, "Front", error)) << error;
    EXPECT_EQ(rig.tuning.drive, datatest::Drive::Front);
    EXPECT_TRUE(Parse("Test.Rig.throttle").Set(rig, "LeftShift", error)) << error;
    EXPECT_EQ(rig.throttle, KeyCode::LeftShift);
    // The field's type decides how the text is taken: 123 stays text here, though it would also
    // pass as a number.
    EXPECT_TRUE(Parse("Test.Rig.label").Set(rig, "123", error)) << error;
    EXPECT_EQ(rig.label, "123");
    EXPECT_TRUE(Parse("Test.Rig.tuning.offset").Set(rig, "[4, 5, 6]", error)) << error;
    EXPECT_EQ(rig.tuning.offset, Vector3(4, 5, 6));
    // Setting one coordinate keeps the other two from the line above, so (4, 5, 6) becomes (4, 5,
    // -1).
    EXPECT_TRUE(Parse("Test.Rig.tuning.offset.z").Set(rig, "-1", error)) << error;
    EXPECT_EQ(rig.tuning.offset, Vector3(4, 5, -1));
    EXPECT_TRUE(Parse("Test.Rig.tuning.gearSpeeds[1]").Set(rig, "21", error)) << error;
    EXPECT_EQ(rig.tuning.gearSpeeds, (std::vector<float>{10, 21, 30}));
    // A record merges the keys given.
    EXPECT_TRUE(Parse("Test.Rig.tuning").Set(rig, R"({"abs": false, "limits": {"top": 99}})", error)) << error;
    EXPECT_FALSE(rig.tuning.abs);
    EXPECT_FLOAT_EQ(rig.tuning.limits.top, 99.0f);
    // Merging goes down into nested records: only "top" was given, so gears keeps its default 5.
    EXPECT_EQ(rig.tuning.limits.gears, 5);
    EXPECT_FLOAT_EQ(rig.tuning.maxSpeed, 75.5f);
    EXPECT_TRUE(Parse("Test.Rig.currentGear").Set(rig, "3", error)) << error;
    EXPECT_EQ(rig.currentGear, 3);
}

TEST_F(FieldPathTest, RefusedSetsChangeNothing) {
    EXPECT_EQ(SetError("Test.Rig.tuning.maxSpeed", "fast"), "\"Test.Rig.tuning.maxSpeed\": expected a number");
    // For a value with parts, the message adds the place inside the JSON, here /limits/top, after
    // the path itself.
    EXPECT_EQ(SetError("Test.Rig.tuning", R"({"abs": false, "limits": {"top": "x"}})"),
              "\"Test.Rig.tuning\": /limits/top: expected a number");
    EXPECT_TRUE(rig.tuning.abs);  // the good key before the bad one was not kept
    EXPECT_EQ(SetError("Test.Rig.velocity", "[0, 0, 0]"), "\"Test.Rig.velocity\" is read-only");
    EXPECT_EQ(SetError("Test.Rig.tuning.gearSpeeds[5]", "1"),
              "index 5 is past the end of an array of 3 in \"Test.Rig.tuning.gearSpeeds[5]\"");
    EXPECT_EQ(SetError("Test.Rig.rider", "\"#A\""),
              "\"Test.Rig.rider\": references to scene objects cannot be set from the command line");
    EXPECT_EQ(SetError("Test.Rig.onStart", R"([{"target": "#A", "method": "Fire"}])"),
              "\"Test.Rig.onStart\": /0: event lists cannot be wired from the command line");
    // The same assignment is accepted through the library's settings, as
    // SettingsRefuseBadValuesAtOnce shows.
    EXPECT_EQ(SetError("Test.Rig.spawn", "@templates/wheel.json"), "\"Test.Rig.spawn\": templates cannot be set here");
    // Starting from (0, 0, 0, 1), setting x to 1 would give a quaternion of length about 1.41,
    // which is not a unit rotation.
    EXPECT_EQ(SetError("Test.Rig.tilt.x", "1"),
              "\"Test.Rig.tilt.x\": set the whole rotation; one coordinate would leave it no rotation");
}

TEST_F(FieldPathTest, FindsTargetsByTypeAndByObjectPath) {
    AssetLibrary library(AssetsRoot());
    std::string error;
    auto scene = Load(library, AssetsRoot() / "scenes/garage.json", error);
    ASSERT_TRUE(scene) << error;
    std::vector<Component*> all, one, transforms;
    // Without an object before a colon, the path applies to each Rig in the scene. The pointers
    // found are borrowed from the scene and last no longer than it does.
    Parse("Test.Rig.mass").FindTargets(*scene, all);
    EXPECT_EQ(all.size(), 3u);
    const FieldPath onB = Parse("BikeB:Test.Rig.tuning.maxSpeed");
    onB.FindTargets(*scene, one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(&one[0]->gameObject(), scene->Find("BikeB"));
    EXPECT_TRUE(onB.AppliesTo(*one[0]));
    // Relies on the order of the search: the first rig found must not be the one on BikeB.
    EXPECT_FALSE(onB.AppliesTo(*all[0]));
    const FieldPath position = Parse("BikeB/Front:transform.position");
    EXPECT_FALSE(position.writable());
    position.FindTargets(*scene, transforms);
    ASSERT_EQ(transforms.size(), 1u);
    double out[3];
    ASSERT_TRUE(position.Read(*transforms[0], out));
    // BikeB at (4, 0, 0) scaled by 2: (4, 0, 0) + 2 * (0, 0.3, 1.2).
    EXPECT_DOUBLE_EQ(out[0], 4.0);
    // 0.3 and 1.2 have no exact float form, so these two need a tolerance, unlike the x of 4.
    EXPECT_NEAR(out[1], 0.6, 1e-6);
    EXPECT_NEAR(out[2], 2.4, 1e-6);
}

TEST_F(DataFixture, SettingsReachNestedRecordsBeforeAwake) {
    AssetLibrary library(AssetsRoot());
    std::string error;
    // Settings have to be added before the load, because Load hands them to the scene builder,
    // which runs Awake before it returns.
    ASSERT_TRUE(library.settings().AddAssignment("Test.Rig.tuning.maxSpeed=99", error)) << error;
    ASSERT_TRUE(library.settings().Add("BikeA:Test.Rig.tuning.limits", R"({"gears": 2})", error)) << error;
    auto scene = Load(library, AssetsRoot() / "scenes/garage.json", error);
    ASSERT_TRUE(scene) << error;
    std::vector<Rig*> rigs;
    scene->FindObjectsOfType(rigs, true);
    ASSERT_EQ(rigs.size(), 3u);
    // Checks the Awake snapshot and not tuning itself, which would look the same if the setting
    // had come too late.
    for (Rig* r : rigs) EXPECT_FLOAT_EQ(r->awakeMaxSpeed, 99.0f) << r->name();
    EXPECT_EQ(scene->Find("BikeA")->GetComponent<Rig>()->tuning.limits.gears, 2);
    // The 4 is neither BikeA's setting nor the default 5 of Limits, so it comes from the loaded
    // data and shows that the setting stayed on BikeA.
    EXPECT_EQ(scene->Find("BikeB")->GetComponent<Rig>()->tuning.limits.gears, 4);

    // Templates instantiated later get them too.
    const DataTemplate* bike = library.LoadTemplate("templates/bike.json", error);
    EXPECT_FLOAT_EQ(scene->Instantiate(*bike).GetComponent<Rig>()->awakeMaxSpeed, 99.0f);
}

TEST_F(DataFixture, SettingsRefuseBadValuesAtOnce) {
    AssetLibrary library(AssetsRoot());
    std::string error;
    EXPECT_FALSE(library.settings().AddAssignment("Test.Rig.tuning.maxSpeed", error));
    EXPECT_EQ(error, "expected Type.field=VALUE in \"Test.Rig.tuning.maxSpeed\"");
    EXPECT_FALSE(library.settings().AddAssignment("Test.Rig.tuning.drive=Sideways", error));
    EXPECT_EQ(error, "\"Test.Rig.tuning.drive\": unknown name \"Sideways\" (expected one of Front, Rear, Both)");
    EXPECT_FALSE(library.settings().AddAssignment("Test.Rig.velocity=[1,2,3]", error));
    EXPECT_EQ(error, "\"Test.Rig.velocity\" is read-only");
    EXPECT_TRUE(library.settings().AddAssignment("Test.Rig.spawn=@templates/wheel.json", error)) << error;
    // Only the accepted assignment is kept; the three refused ones leave nothing behind.
    EXPECT_EQ(library.settings().size(), 1u);
}

TEST_F(DataFixture, FieldPathSetInTheHookRunsBeforeAwake) {
    Engine engine;
    // The engine takes ownership of the scene manager, so this reference is good only while the
    // engine lives.
    auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, AssetsRoot()));
    FieldPath path;
    std::string error;
    // Parsing needs only the type registry, so the path can be made before any scene is loaded and
    // then used inside the hook.
    ASSERT_TRUE(FieldPath::Parse("Test.Rig.tuning.maxSpeed", path, error)) << error;
    // The hook runs when the components exist but have not had Awake, so the 12 set here must show
    // up in the Awake snapshot checked below.
    const bool loaded = scenes.LoadScene("garage", error, [&](Scene& s) {
        std::vector<Component*> targets;
        path.FindTargets(s, targets);
        for (Component* c : targets) EXPECT_TRUE(path.Set(*c, "12", error)) << error;
    });
    ASSERT_TRUE(loaded) << error;
    EXPECT_FLOAT_EQ(engine.scene().Find("BikeB")->GetComponent<Rig>()->awakeMaxSpeed, 12.0f);
}

}  // namespace

namespace {

// Registered as "Test", a prefix of "Test.Rig": the longer name must win.
class Prefix final : public platform::Component {
public:
    // Named Rig so that "Test.Rig" has two readings: the type Test.Rig, or the field Rig of the
    // type Test.
    float Rig = 0.0f;
    static void Reflect(platform::TypeBuilder<Prefix>& t) { t.Field("Rig", &Prefix::Rig); }
};

TEST_F(DataFixture, LongestRegisteredTypeNameWins) {
    platform::TypeRegistry::Global().Register<Prefix>("Test");
    platform::FieldPath path;
    std::string error;
    // Taking the shorter type name would make Rig a float field, and the parse would fail because
    // a float has no field "mass".
    ASSERT_TRUE(platform::FieldPath::Parse("Test.Rig.mass", path, error)) << error;
    EXPECT_EQ(path.componentType().name(), "Test.Rig");
    // Under the shorter name this would fail as well, since Test has no field called Lamp.
    ASSERT_TRUE(platform::FieldPath::Parse("Test.Lamp.brightness", path, error)) << error;
    EXPECT_EQ(path.componentType().name(), "Test.Lamp");
}

}  // namespace
