/*
 * Exercises loading, replacing and reloading scenes by name or path in a live engine, and the
 * checks made on the scene list file. The fixture gives its Engine a SceneManager and starts each
 * of its tests from the loaded scene "empty". For a request made inside a frame, a test adds a
 * Changer, sets its fields, runs one Engine::Frame and then reads the global gSeen. The last two
 * tests bypass that fixture: one builds its own engine, the other a bare SceneList.
 */
#include "platform/data/SceneManager.h"

#include "platform/scene/Behaviour.h"
#include "tests/data/DataFixture.h"

using namespace platform;

namespace {

// What the changer saw; it is gone with its scene when the test looks.
struct ChangeSeen {
    bool asked = false;
    bool ok = false;
    bool oldSceneStayedForTheFrame = false;
};
ChangeSeen gSeen;

// Asks for a scene load from inside the frame, as a menu button does.
class Changer final : public Behaviour {
public:
    // Ignored when reload is set; otherwise a name from the scene list, not a path.
    std::string target;
    bool reload = false;
    void Update() override {
        // Set before the request is made, so a refused load is not tried again on the next frame.
        if (gSeen.asked) return;
        gSeen.asked = true;
        Engine& engine = *scene().engine();
        auto* scenes = engine.GetSystem<SceneManager>();
        gSeen.ok = reload ? scenes->ReloadActiveScene() : scenes->LoadScene(target);
        // Read straight after the request: the engine must still hold this component's scene,
        // because an immediate swap would destroy the object whose Update is running.
        gSeen.oldSceneStayedForTheFrame = &engine.scene() == &scene() && engine.scene().Find("Changer");
    }
};

class SceneManagerTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        scenes = &engine.AddSystem(std::make_unique<SceneManager>(engine, AssetsRoot()));
        std::string error;
        ASSERT_TRUE(scenes->LoadScene("empty", error)) << error;
    }
    // The global outlives each test, so it is cleared here; a leftover asked flag would make the
    // new Changer do nothing. Set target or reload on the result before running a frame.
    Changer& AddChanger() {
        gSeen = ChangeSeen();
        return engine.scene().CreateGameObject("Changer").AddComponent<Changer>();
    }
    Engine engine;
    // Points at the system the engine owns, so it must not be deleted here.
    SceneManager* scenes = nullptr;
};

// Outside a frame a load takes effect at once, so the results are checked without calling Frame.
TEST_F(SceneManagerTest, LoadsByNameAndNamesTheActiveScene) {
    EXPECT_EQ(scenes->activeSceneName(), "empty");
    EXPECT_TRUE(engine.scene().Find("Empty"));
    std::string error;
    ASSERT_TRUE(scenes->LoadScene("garage", error)) << error;
    EXPECT_EQ(scenes->activeSceneName(), "garage");
    EXPECT_FALSE(engine.scene().Find("Empty"));
    EXPECT_TRUE(engine.scene().Find("BikeB/Rotator"));
}

TEST_F(SceneManagerTest, RefusesNamesOutsideTheListAndKeepsTheScene) {
    const Scene* before = &engine.scene();
    struct Case {
        const char* name;
        const char* error;
    };
    // The first four fail at the list lookup, which matches the exact name: "Garage" is refused
    // although "garage" loads. "broken" gets past the lookup and fails on its contents, so its
    // message gives the file and the place in it.
    const Case cases[] = {
        {"../../etc/passwd", "no scene \"../../etc/passwd\" in the scene list scenes/scenes.json"},
        {"scenes/garage.json", "no scene \"scenes/garage.json\" in the scene list scenes/scenes.json"},
        {"Garage", "no scene \"Garage\" in the scene list scenes/scenes.json"},
        {"", "no scene \"\" in the scene list scenes/scenes.json"},
        {"broken", "scenes/broken.json: /objects/0/components/0/type: unknown component type \"Test.Nope\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(scenes->LoadScene(c.name, error)) << c.name;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(&engine.scene(), before);
        EXPECT_FALSE(engine.sceneChangePending());
    }
    EXPECT_EQ(scenes->activeSceneName(), "empty");
    EXPECT_TRUE(engine.scene().Find("Empty"));
}

TEST_F(SceneManagerTest, LoadAskedDuringAFrameTakesEffectAtItsEnd) {
    Changer& changer = AddChanger();
    changer.target = "garage";
    // One frame is enough: Update makes the request and the swap is done before Frame returns.
    engine.Frame(0.02f);
    EXPECT_TRUE(gSeen.ok);
    EXPECT_TRUE(gSeen.oldSceneStayedForTheFrame);
    EXPECT_EQ(scenes->activeSceneName(), "garage");
    EXPECT_FALSE(engine.scene().Find("Changer"));
    EXPECT_FALSE(engine.scene().Find("Empty"));
    EXPECT_TRUE(engine.scene().Find("BikeA"));
}

TEST_F(SceneManagerTest, ReloadBuildsEveryObjectAnew) {
    std::string error;
    ASSERT_TRUE(scenes->LoadScene("garage", error)) << error;
    auto* rig = engine.scene().Find("BikeA")->GetComponent<datatest::Rig>();
    // Differs from the 80 that the file gives, so a reload that kept the old objects would show up
    // below.
    rig->tuning.maxSpeed = 1.0f;
    Changer& changer = AddChanger();
    changer.reload = true;
    engine.Frame(0.02f);
    EXPECT_TRUE(gSeen.ok);
    EXPECT_EQ(scenes->activeSceneName(), "garage");
    // The earlier rig went away with the replaced scene, so it has to be looked up again rather
    // than read through the old pointer.
    auto* again = engine.scene().Find("BikeA")->GetComponent<datatest::Rig>();
    EXPECT_FLOAT_EQ(again->tuning.maxSpeed, 80.0f);
    EXPECT_FALSE(engine.scene().Find("Changer"));
}

TEST_F(SceneManagerTest, SceneBuiltInCodeCannotBeReloaded) {
    // Replaces the scene without going through the manager, which must notice this and not reload
    // "empty", the last scene it loaded.
    engine.SetScene(std::make_unique<Scene>(&engine, "code"));
    std::string error;
    EXPECT_FALSE(scenes->ReloadActiveScene(error));
    EXPECT_EQ(error, "the active scene \"code\" was not loaded from a file and cannot be reloaded");
}

TEST_F(SceneManagerTest, LoadsAFileByPath) {
    std::string error;
    ASSERT_TRUE(scenes->LoadSceneFile(AssetsRoot() / "scenes/garage.json", error)) << error;
    EXPECT_EQ(scenes->activeSceneName(), "garage");
    EXPECT_FALSE(scenes->LoadSceneFile(AssetsRoot() / "scenes/missing.json", error));
    // The gap between the colons is where other messages give a place inside the JSON; a file that
    // is missing has none.
    EXPECT_EQ(error, (AssetsRoot() / "scenes/missing.json").string() + ": : no such file");
    EXPECT_TRUE(engine.scene().Find("BikeA"));
}

// Loading them needs the game's components: the app's EverySceneOfTheListRunsHeadless does that.
TEST_F(DataFixture, TheSceneListNamesTheGameScenesMenuFirst) {
    Engine engine;
    auto& scenes =
        engine.AddSystem(std::make_unique<SceneManager>(engine, std::filesystem::path(PELMORA_SOURCE_DIR) / "assets"));
    std::string error;
    ASSERT_TRUE(scenes.LoadSceneList(error)) << error;
    std::vector<std::string> names;
    for (const SceneListEntry& e : scenes.sceneList().entries()) names.push_back(e.name);
    // The comparison is ordered and complete, so adding, removing or moving a scene in the list
    // means changing this line too.
    EXPECT_EQ(names, (std::vector<std::string>{"menu", "ride", "garage", "kit", "track", "city"}));
}

TEST_F(DataFixture, BadSceneListsAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each message points at the offending entry; for a duplicate that is the second one,
    // /scenes/1. Only scenes.json is written to the folder, so these errors do not depend on the
    // scene files existing.
    const Case cases[] = {
        {R"({ "scenes": [ { "name": "a", "file": "../a.json" } ] })",
         "scenes/scenes.json: /scenes/0/file: asset path \"../a.json\" leads out of the assets folder"},
        {R"({ "scenes": [ { "name": "a", "file": "a.json" }, { "name": "a", "file": "b.json" } ] })",
         "scenes/scenes.json: /scenes/1/name: scene \"a\" is listed twice"},
        {R"({ "scenes": [ { "file": "a.json" } ] })", "scenes/scenes.json: /scenes/0: a scene needs a \"name\""},
        {R"({ "scenes": [] })", "scenes/scenes.json: /scenes: expected a list of at least one scene"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir.path() / "scenes/scenes.json", c.text);
        AssetLibrary library(dir.path());
        SceneList list;
        std::string error;
        EXPECT_FALSE(list.Load(library, error));
        EXPECT_EQ(error, c.error);
        // Holds even for the duplicate case, where the first entry was valid: a failed load leaves
        // no partial list.
        EXPECT_TRUE(list.empty());
    }
}

}  // namespace
