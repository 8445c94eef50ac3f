/*
 * Checks how a mesh field is read, filled with defaults, saved and set from an assignment string.
 * A small component with one mesh field is registered under a name that the scene files and
 * assignments use. The refusal test wraps each mesh value in a scene and compares the error line,
 * while the others load a whole scene or go through the library's field settings. All of them use
 * the fixture's one library, rooted in a temporary folder.
 */
#include "platform/data/FieldSettings.h"
#include "platform/mesh/MeshSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "tests/data/DataFixture.h"

using namespace platform;

namespace {

// The mesh is its only field, so an error pointer below the component can come from nowhere else.
class Shaped final : public Component {
public:
    MeshSource mesh;
    static void Reflect(TypeBuilder<Shaped>& t) { t.Field("mesh", &Shaped::mesh); }
};

class MeshSourceTest : public DataFixture {
protected:
    // This override replaces the base set-up, so it has to call it. Registering comes before any
    // load or assignment, as both find the type by its name.
    void SetUp() override {
        DataFixture::SetUp();
        TypeRegistry::Global().Register<Shaped>("Test.Shaped");
    }
    // The error line of a scene whose one component has this mesh value.
    std::string LoadError(const std::string& mesh) {
        // The mesh text is pasted in as raw JSON, so a string value has to bring its own quotes.
        // Each call writes over the same file, and the library has to read it afresh.
        WriteFile(dir.path() / "scenes/case.json",
                  R"({ "objects": [ { "components": [ { "type": "Test.Shaped", "mesh": )" + mesh + " } ] } ] }");
        std::string error;
        EXPECT_FALSE(library.LoadSceneAsset("scenes/case.json", error)) << mesh;
        return error;
    }
    // Declared before the library because members are built in this order and the library takes
    // its root from it.
    TempDir dir;
    AssetLibrary library{dir.path()};
};

TEST_F(MeshSourceTest, BadShapesAreRefusedWithTheirPointer) {
    // The second text is what follows the pointer to the mesh field. It starts with a slash when
    // one key is at fault, as in "/size/1" for the middle number, and with a colon when the mesh
    // as a whole is, as with a torus whose radii are each fine but do not fit together. The height
    // 1e39 is a valid JSON number, but a float ends near 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "primitive": "cube" })",
         "/primitive: unknown primitive \"cube\" (expected box, plane, cylinder, capsule, sphere, torus or ramp)"},
        {R"({ "primitive": 3 })",
         "/primitive: expected a primitive name (box, plane, cylinder, capsule, sphere, torus or ramp)"},
        {R"({ "size": [1, 1, 1] })",
         ": a mesh needs a \"primitive\" (box, plane, cylinder, capsule, sphere, torus or ramp)"},
        {R"({ "primitive": "box", "radius": 1 })", "/radius: a box has no \"radius\" (it takes size)"},
        {R"({ "primitive": "torus", "size": [1, 1, 1] })",
         "/size: a torus has no \"size\" (it takes majorRadius, minorRadius, segments, sides)"},
        {R"({ "primitive": "box", "colour": 1 })",
         "/colour: unknown key \"colour\" in a mesh (primitive, size, radius, height, majorRadius, minorRadius, "
         "segments, "
         "sides or subdivisions)"},
        {R"({ "primitive": "box", "size": [1, 0, 1] })", "/size/1: expected a length above 0"},
        {R"({ "primitive": "ramp", "size": [1, 1] })", "/size: expected a size [x, y, z]"},
        {R"({ "primitive": "plane", "size": [1, 1, 1] })", "/size: expected a size [x, z]"},
        {R"({ "primitive": "sphere", "radius": -1 })", "/radius: expected a length above 0"},
        {R"({ "primitive": "capsule", "height": 1e39 })", "/height: number out of range for a float"},
        {R"({ "primitive": "cylinder", "segments": 2 })", "/segments: expected a count of 3..256"},
        {R"({ "primitive": "sphere", "segments": 12.5 })", "/segments: expected a whole number"},
        {R"({ "primitive": "plane", "subdivisions": 100000 })", "/subdivisions: expected a count of 1..256"},
        {R"({ "primitive": "torus", "majorRadius": 0.2, "minorRadius": 0.3 })",
         ": a torus's minorRadius must be below its majorRadius"},
        {R"("models/track.glb#Ground")",
         ": expected a mesh: null, {\"primitive\": \"box\", ...} or \"@models/file.glb#Mesh\""},
        {"[2, 1, 4]", ": expected a mesh: null, {\"primitive\": \"box\", ...} or \"@models/file.glb#Mesh\""},
        {R"("@models/track.glb#Ground")", ": no model file \"models/track.glb\""},
    };
    for (const auto& [mesh, line] : cases)
        EXPECT_EQ(LoadError(mesh), std::string("scenes/case.json: /objects/0/components/0/mesh") + line);
}

// Capsule A gives only a radius, plane B lists its measure before its shape, and C gives no mesh.
// The saved form has to spell out the defaults, so that later changes to them would not alter a
// saved scene.
TEST_F(MeshSourceTest, MeasuresAFileLeavesOutAreTheShapesDefaultsAndAreWrittenBack) {
    WriteFile(dir.path() / "scenes/s.json", R"({ "objects": [
        { "name": "A", "components": [ { "type": "Test.Shaped", "mesh": { "primitive": "capsule", "radius": 0.25 } } ] },
        { "name": "B", "components": [ { "type": "Test.Shaped", "mesh": { "subdivisions": 8, "primitive": "plane" } } ] },
        { "name": "C", "components": [ { "type": "Test.Shaped" } ] } ] })");
    std::string error;
    auto scene = Load(library, dir.path() / "scenes/s.json", error);
    ASSERT_TRUE(scene) << error;
    // A reference into the scene's component, valid only while the scene lives.
    const MeshSource& capsule = scene->Find("A")->GetComponent<Shaped>()->mesh;
    EXPECT_EQ(capsule.primitive, MeshPrimitive::Capsule);
    EXPECT_FLOAT_EQ(capsule.radius, 0.25f);
    EXPECT_FLOAT_EQ(capsule.height, 2.0f);
    const Json saved = Save(*scene)["objects"];
    // Holds just the measures that a capsule takes; size or subdivisions would make the comparison
    // fail.
    EXPECT_EQ(saved[0]["components"][0]["mesh"],
              Json::parse(R"({"primitive":"capsule","radius":0.25,"height":2,"segments":24})"));
    EXPECT_EQ(saved[1]["components"][0]["mesh"],
              Json::parse(R"({"primitive":"plane","size":[10,10],"subdivisions":8})"));
    EXPECT_TRUE(saved[2]["components"][0]["mesh"].is_null());
}

// Two refused assignments follow a good one for the same field, and the good one has to survive
// them.
TEST_F(MeshSourceTest, TheCommandLineSetsAShapeButNamesNoMissingModel) {
    FieldSettings& settings = library.settings();
    std::string error;
    ASSERT_TRUE(settings.AddAssignment(R"(Test.Shaped.mesh={"primitive":"box","size":[1,2,3]})", error)) << error;
    EXPECT_FALSE(settings.AddAssignment("Test.Shaped.mesh=@models/none.glb#A", error));
    EXPECT_EQ(error, "\"Test.Shaped.mesh\": no model file \"models/none.glb\"");
    EXPECT_FALSE(settings.AddAssignment(R"(Test.Shaped.mesh={"primitive":"box","size":[1,-2,3]})", error));
    EXPECT_EQ(error, "\"Test.Shaped.mesh\": /size/1: expected a length above 0");
    Shaped shaped;
    // Works on a component that belongs to no object; the registered type tells it which fields
    // there are.
    settings.Apply(shaped, *TypeRegistry::Global().Find("Test.Shaped"));
    EXPECT_EQ(shaped.mesh.primitive, MeshPrimitive::Box);
    EXPECT_EQ(shaped.mesh.size, Vector3(1, 2, 3));
}

}  // namespace
