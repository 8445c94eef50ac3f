/*
 * Checks the JSON that SceneWriter makes from live objects, be it a whole scene, a template rooted
 * at one object or a single inspected component, and the errors for what it refuses. Tests on the
 * fixture build a small scene in code and compare the output or message. The template test instead
 * loads a file, instantiates it and writes the copy back. The last test only reads, turning layer
 * names into a layer number and a mask.
 */
#include "platform/data/SceneWriter.h"

#include "platform/data/Layers.h"
#include "platform/scene/FunctionTemplate.h"
#include "tests/data/DataFixture.h"

using namespace platform;
using datatest::Lamp;
using datatest::Rig;

namespace {

// Has no registered type name, which the writer needs for a component's "type" entry.
class Unregistered final : public Component {};

class SceneWriterTest : public DataFixture {
protected:
    std::string WriteError() {
        Json out;
        std::string error;
        EXPECT_FALSE(SceneWriter().WriteScene(scene, out, error));
        return error;
    }
    // Has no engine; its name is the prefix of each error message.
    Scene scene{nullptr, "built"};
};

// Each step clears the previous fault before adding the next, so every message has a single cause.
TEST_F(SceneWriterTest, RefusesWhatCannotBeReadBack) {
    GameObject& a = scene.CreateGameObject("A");
    Rig& rig = a.AddComponent<Rig>();
    scene.CreateGameObject("W", &a.transform());
    GameObject& w2 = scene.CreateGameObject("W", &a.transform());
    // References are written as paths of names, and both children are "A/W", so a reader could not
    // tell which one was meant.
    rig.rotator = &w2.transform();
    EXPECT_EQ(WriteError(), "built: a reference to \"A/W\" cannot be written: 2 objects share that path");

    rig.rotator = nullptr;
    // A template reference is written as its file's path, and a template built by a function has
    // none to give.
    const FunctionTemplate code("Code",
                                [](Scene& s, Transform* p) -> GameObject& { return s.CreateGameObject("C", p); });
    rig.spawn = &code;
    EXPECT_EQ(WriteError(), "built: template \"Code\" was made by code and has no file");

    rig.spawn = nullptr;
    // Destroyed at the end of the test, before the fixture's scene, so rider is cleared again
    // below.
    Scene other;
    rig.rider = &other.CreateGameObject("Elsewhere");
    EXPECT_EQ(WriteError(), "built: a reference to \"Elsewhere\" leads out of what is written");

    rig.rider = nullptr;
    a.AddComponent<Unregistered>();
    EXPECT_EQ(WriteError(),
              "built: a component of class Unregistered on \"A\" is not registered and cannot be written");
}

TEST_F(SceneWriterTest, WritesOnlyWhatDiffersFromDefaults) {
    GameObject& a = scene.CreateGameObject("A");
    a.setLayer(3);
    a.SetActive(false);
    a.setStatic(true);
    Lamp& lamp = scene.CreateGameObject("L", &a.transform()).AddComponent<Lamp>();
    lamp.setEnabled(false);
    lamp.brightness = 0.1f;
    Json out;
    std::string error;
    ASSERT_TRUE(SceneWriter().WriteScene(scene, out, error)) << error;
    // Comparing the text also fixes the key order. The child has no "static" key because the flag
    // was set on its parent alone, and the float 0.1f must come out as 0.1, not as its longer
    // double expansion.
    EXPECT_EQ(out.dump(),
              R"({"objects":[{"name":"A","layer":3,"active":false,"static":true,"children":[{"name":"L","components":)"
              R"([{"type":"Test.Lamp","enabled":false,"brightness":0.1}]}]}]})");
}

TEST_F(DataFixture, TemplateFilesAreWrittenRelativeToTheirRoot) {
    AssetLibrary library(AssetsRoot());
    std::string error;
    const DataTemplate* bike = library.LoadTemplate("templates/bike.json", error);
    ASSERT_TRUE(bike) << error;
    Scene scene;
    GameObject& made = scene.Instantiate(*bike);
    Json out;
    ASSERT_TRUE(SceneWriter().WriteTemplate(made, out, error)) << error;
    // Relies on the template listing its Rig as the first component.
    const Json& rig = out["components"][0];
    // Paths start below the written root, so they stay valid wherever the template is placed. A
    // reference to a component adds its type after a colon, as in the lamp's.
    EXPECT_EQ(rig["rotator"], "#Rotator");
    EXPECT_EQ(rig["lamp"], "#Light:Test.Lamp");
    EXPECT_EQ(rig["wheels"][1]["pivot"], "#Rear/Hub");
    EXPECT_EQ(rig["spawn"], "@templates/wheel.json");
    EXPECT_EQ(rig["onStart"][1], (Json{{"target", "#Light:Test.Lamp"}, {"method", "SetLevel"}, {"argument", 3}}));
}

TEST_F(SceneWriterTest, InspectorShowsStateAndProperties) {
    GameObject& a = scene.CreateGameObject("A");
    Rig& rig = a.AddComponent<Rig>();
    rig.currentGear = 3;
    rig.rotator = &a.transform();
    Json out;
    std::string error;
    ASSERT_TRUE(SceneWriter().Inspect(rig, out, error)) << error;
    EXPECT_EQ(out["currentGear"], 3);
    // Neither this nor maxSpeed is set by the test: inspecting also shows values left at their
    // defaults, which writing a scene omits.
    EXPECT_EQ(out["velocity"], Json::array({1.0, 2.0, 60.0}));
    EXPECT_EQ(out["rotator"], "#A");
    EXPECT_EQ(out["tuning"]["maxSpeed"], 60.0);
}

TEST_F(DataFixture, LayersMayBeWrittenByName) {
    // Must come before the load, which resolves "Bike" to 9.
    ASSERT_TRUE(Layers::SetName(9, "Bike"));
    TempDir dir;
    WriteFile(dir.path() / "s.json", R"({ "objects": [ { "name": "A", "layer": "Bike",
        "components": [ { "type": "Test.Rig", "tuning": { "ground": [ "Default", "Bike" ] } } ] } ] })");
    AssetLibrary library(dir.path());
    std::string error;
    auto scene = Load(library, dir.path() / "s.json", error);
    ASSERT_TRUE(scene) << error;
    GameObject* a = scene->Find("A");
    EXPECT_EQ(a->layer(), 9);
    // A mask takes a list of names and sets one bit for each: bit 0 for "Default" and bit 9 for
    // "Bike", 1 + 512 = 513.
    EXPECT_EQ(a->GetComponent<Rig>()->tuning.ground.value, (1u << 0) | (1u << 9));
}

}  // namespace
