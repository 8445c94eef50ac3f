/*
 * Checks what happens to components whose reflected references are unset or whose targets are
 * destroyed. Follower declares required and optional references, one required one inside a nested
 * record, and its Update uses the required ones without a null check. The tests reach it by two
 * ways: through scene files, which are refused when a required reference is missing, and through
 * AddComponent, where the component is retired instead. The last two destroy targets in a loaded
 * scene and look at the pointers, the counters and the captured warnings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "tests/data/DataFixture.h"

using platform::GameObject;
namespace Log = platform::Log;
using platform::LogLevel;
using platform::Transform;

namespace {

struct Mounts {
    Transform* seat = nullptr;
    Transform* mirror = nullptr;
    static void Reflect(platform::TypeBuilder<Mounts>& t) {
        // A required field inside a record is reported with its path, here "mounts.seat".
        t.Required("seat", &Mounts::seat).Field("mirror", &Mounts::mirror);
    }
};

// Follows a transform it cannot work without; the lamp and the spares are optional.
class Follower final : public platform::Behaviour {
public:
    Transform* target = nullptr;
    datatest::Lamp* lamp = nullptr;
    Mounts mounts;
    std::vector<GameObject*> spares;
    // Count the callbacks, so the tests can tell whether and how often the scene called this
    // component.
    int awakes = 0, updates = 0, disables = 0;

    void Awake() override { ++awakes; }
    void Update() override {
        ++updates;
        lastX = target->position().x + mounts.seat->position().x;  // a dangling pointer would fault here
    }
    void OnDisable() override { ++disables; }
    float lastX = 0.0f;

    static void Reflect(platform::TypeBuilder<Follower>& t) {
        t.Required("target", &Follower::target)
            .Field("lamp", &Follower::lamp)
            .Field("mounts", &Follower::mounts)
            .Field("spares", &Follower::spares);
    }
};

class ReferenceGuardTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        platform::TypeRegistry::Global().Register<Follower>("Test.Follower");
        // The tests count warnings, so capture has to start before any scene is built.
        Log::BeginCapture();
    }

    // followerFields is pasted straight after the component's type, so it must start with a comma.
    // Each call overwrites the same file, so load it before calling again.
    std::filesystem::path Scene(const std::string& followerFields) {
        const auto file = dir_.path() / "follow.json";
        WriteFile(file, R"({ "objects": [
            { "name": "Target" }, { "name": "Seat" }, { "name": "Spare" },
            { "name": "Light", "components": [ { "type": "Test.Lamp" } ] },
            { "name": "Bike", "components": [ { "type": "Test.Follower" )" +
                            followerFields + R"( } ] } ] })");
        return file;
    }

    // Target appears twice, as target and as the second spare, to show that destroying it clears
    // both places. The optional mirror is left out.
    static constexpr const char* kAllSet =
        R"(, "target": "#Target", "lamp": "#Light", "mounts": { "seat": "#Seat" }, "spares": ["#Spare", "#Target"])";

    TempDir dir_;
};

TEST_F(ReferenceGuardTest, AFileLeavingARequiredReferenceUnsetIsRefusedNamingIt) {
    // Covers a missing field, a missing record around a required field, and an explicit null,
    // which counts as unset. The comma after each name makes sure the whole name matches.
    struct Case {
        const char* fields;
        const char* missing;
    } cases[] = {
        {R"(, "mounts": { "seat": "#Seat" })", "needs target,"},
        {R"(, "target": "#Target")", "needs mounts.seat,"},
        {R"(, "target": null, "mounts": { "seat": "#Seat" })", "needs target,"},
    };
    for (const Case& c : cases) {
        platform::AssetLibrary library(AssetsRoot());
        std::string error;
        EXPECT_EQ(library.LoadSceneFile(Scene(c.fields), error), nullptr) << c.fields;
        EXPECT_NE(error.find("object \"Bike\": Test.Follower " + std::string(c.missing)), std::string::npos) << error;
    }
    platform::AssetLibrary library(AssetsRoot());
    std::string error;
    EXPECT_NE(library.LoadSceneFile(Scene(kAllSet), error), nullptr) << error;
}

TEST_F(ReferenceGuardTest, AComponentMissingARequiredReferenceNeverWakes) {
    platform::Scene scene;
    GameObject& go = scene.CreateGameObject("Bare");
    // Adding the component in code goes past the check made on scene files, so target and
    // mounts.seat are both null here.
    auto& f = go.AddComponent<Follower>();
    scene.RunStarts();
    scene.RunUpdate();
    EXPECT_EQ(f.awakes, 0);
    EXPECT_EQ(f.updates, 0);
    EXPECT_TRUE(f.isRetired());
    EXPECT_FALSE(f.enabled());
    EXPECT_EQ(
        Log::CountCaptured("Test.Follower on \"Bare\": the required reference target is not set", LogLevel::Warning),
        1);
    f.setEnabled(true);  // a retired component stays off
    // If the component could be switched on again, this would run Update with a null target.
    scene.RunUpdate();
    EXPECT_EQ(f.updates, 0);
}

TEST_F(ReferenceGuardTest, DestroyedTargetsAreClearedAndLosingARequiredOneRetiresTheComponent) {
    platform::AssetLibrary library(AssetsRoot());
    std::string error;
    auto scene = Load(library, Scene(kAllSet), error);
    ASSERT_NE(scene, nullptr) << error;
    auto* f = scene->Find("Bike")->GetComponent<Follower>();
    scene->RunStarts();
    scene->RunUpdate();
    ASSERT_EQ(f->updates, 1);

    // Optional targets: cleared, the follower keeps running.
    scene->Destroy(*scene->Find("Light"));
    scene->Destroy(*scene->Find("Spare"));
    EXPECT_EQ(f->lamp, nullptr);
    // A destroyed entry becomes null but keeps its slot, so the list stays at two and Target is
    // still at index 1.
    ASSERT_EQ(f->spares.size(), 2u);
    EXPECT_EQ(f->spares[0], nullptr);
    EXPECT_NE(f->spares[1], nullptr);
    scene->RunUpdate();
    EXPECT_EQ(f->updates, 2);
    EXPECT_EQ(Log::CountCaptured("was destroyed", LogLevel::Warning), 0);

    // A required one: cleared everywhere it appears, one warning, switched off for good.
    scene->Destroy(*scene->Find("Target"));
    // Checked straight after Destroy, with no update in between: the pointers are cleared by the
    // call itself.
    EXPECT_EQ(f->target, nullptr);
    EXPECT_EQ(f->spares[1], nullptr);
    EXPECT_TRUE(f->isRetired());
    // Retiring goes through OnDisable once, so the component still gets its chance to clean up.
    EXPECT_EQ(f->disables, 1);
    scene->RunUpdate();
    EXPECT_EQ(f->updates, 2);
    // One warning, though Target was referenced from two fields; only the required one is named.
    EXPECT_EQ(Log::CountCaptured("Test.Follower on \"Bike\": target was destroyed; the component is switched off",
                                 LogLevel::Warning),
              1);
}

TEST_F(ReferenceGuardTest, AReferencedComponentDestroyedAloneIsCleared) {
    platform::AssetLibrary library(AssetsRoot());
    std::string error;
    auto scene = Load(library, Scene(kAllSet), error);
    ASSERT_NE(scene, nullptr) << error;
    auto* f = scene->Find("Bike")->GetComponent<Follower>();
    // Destroys the Lamp but not its object, so clearing has to work for a single component as well
    // as for a whole object.
    scene->Destroy(*scene->Find("Light")->GetComponent<datatest::Lamp>());
    EXPECT_EQ(f->lamp, nullptr);
    EXPECT_FALSE(f->isRetired());
    EXPECT_NE(scene->Find("Light"), nullptr);
}

}  // namespace
