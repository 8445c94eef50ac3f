// Scenes that take away what the bike refers to: refused when read, or survived with one warning.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bike/BikeInputProvider.h"
#include "bike/KestrelBikeController.h"
#include "bike/KestrelComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Engine.h"
#include "tests/services/TempDir.h"

using namespace platform;
using Kestrel::BikeInputProvider;
using Kestrel::KestrelBikeController;

namespace {

// Writes small scenes to a temporary file and loads them through the SceneManager, to see what
// happens when something the bike refers to is absent. One test leaves a reference out and expects
// the load to fail with an error naming it. The other loads a whole bike, rides it, destroys one
// object or component and rides on, then judges the result from the captured log and the state
// that is left. The component types have to be registered before a scene is read, since scene
// files name them as text.
const std::filesystem::path kSource = PELMORA_SOURCE_DIR;

class KestrelHostileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TypeRegistry& r = TypeRegistry::Global();
        Kestrel::KestrelComponents::Register(r);
        PhysicsComponents::Register(r);
        AudioComponents::Register(r);
        RenderComponents::Register(r);
    }
    void SetUp() override {
        // Input is shared static state, so keys held by an earlier test would otherwise still
        // steer this one.
        Input::Reset();
        Log::SetStderrEnabled(false);
        Log::BeginCapture();
        // The engine owns the scene manager; the pointer kept here is only borrowed and lives as
        // long as the engine.
        scenes = &engine.AddSystem(std::make_unique<SceneManager>(engine, kSource / "assets"));
    }
    void TearDown() override {
        Log::EndCapture();
        Log::SetStderrEnabled(true);
    }

    // Puts the given JSON objects after a ground box whose top is at y = 0, its centre being at
    // -0.5 with a height of 1. The text must be one or more objects without a leading comma. On
    // failure it returns false, with the reason in error.
    bool LoadText(const std::string& objects, std::string& error) {
        const auto file = dir.path() / "hostile.json";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the load below reads it. Each call overwrites the same file.
        std::ofstream(file) << R"({ "objects": [ { "name": "Ground", "components": [
            { "type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0] } ] }, )" +
                                   objects + "] }";
        return scenes->LoadSceneFile(file, error);
    }
    // Runs fixed frames of 1/60 s, so 60 frames are one simulated second however long they really
    // take.
    void Ride(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    }

    Engine engine;
    SceneManager* scenes = nullptr;
    TempDir dir;
};

TEST_F(KestrelHostileTest, ABikeWithoutWhatItCannotWorkWithoutIsRefusedWhenRead) {
    struct Case {
        const char* objects;
        // Text the load error must contain; a fragment is enough, so the wording around it may
        // change.
        const char* says;
    } cases[] = {
        {R"({ "name": "Bare", "components": [ { "type": "Kestrel.KestrelBikeController" } ] })",
         "object \"Bare\": Kestrel.KestrelBikeController needs bikeReferences.Rotator"},
        {R"({ "template": "@templates/bikes/kestrel.json", "name": "Bike",
              "overrides": { "#.:Kestrel.KestrelBikeController": { "bikeReferences": { "BikeRb": null } } } })",
         "needs bikeReferences.BikeRb"},
        {R"({ "template": "@templates/bikes/kestrel.json", "name": "Bike",
              "overrides": { "#.:Kestrel.KestrelBikeController": { "bikeReferences": { "FrontWheel": null } } } })",
         "needs bikeReferences.FrontWheel"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadText(c.objects, error)) << c.objects;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// The bike rides, then loses one thing it refers to; it must not touch freed memory (the sanitizer
// build checks) and says once what it lost when it cannot go on.
TEST_F(KestrelHostileTest, DestroyingWhatTheBikeRefersToWhileRidingIsSurvived) {
    // GoesOn means the controller stays enabled and keeps its speed, SwitchedOff that it warns
    // once and disables itself, and InputIdles that the controller is gone and its input provider
    // is left with nothing to drive.
    enum class After { GoesOn, SwitchedOff, InputIdles };
    struct Case {
        const char* what;
        std::function<void(Scene&)> destroy;
        After after;
    } cases[] = {
        {"the rotator", [](Scene& s) { s.Destroy(*s.Find("Bike/Rotator")); }, After::SwitchedOff},
        {"a wheel", [](Scene& s) { s.Destroy(*s.Find("Bike/Rotator/Wheelie/Lean/FrontWheelMount/Steer/FrontWheel")); },
         After::SwitchedOff},
        {"the body", [](Scene& s) { s.Destroy(*s.Find("Bike")->GetComponent<Rigidbody>()); }, After::SwitchedOff},
        {"an audio source", [](Scene& s) { s.Destroy(*s.Find("Bike/EngineSound")); }, After::GoesOn},
        {"the input provider's bike",
         [](Scene& s) { s.Destroy(*s.Find("Bike")->GetComponent<KestrelBikeController>()); }, After::InputIdles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(LoadText(R"({ "template": "@templates/bikes/kestrel.json", "name": "Bike",
                                   "transform": { "position": [0, 0.2, 0] } })",
                             error))
            << error;
        // Throttle from the start and A from 30 on, so the bike is moving and steering when it
        // loses the part.
        auto script = InputScript::Parse("0 key_down W\n30 key_down A\n", "ride.input", error);
        ASSERT_TRUE(script) << error;
        engine.AddSystem(std::make_unique<InputSystem>(std::move(*script)));
        Ride(60);
        auto* bike = engine.scene().FindFirstObjectOfType<KestrelBikeController>();
        auto* input = engine.scene().FindFirstObjectOfType<BikeInputProvider>();
        ASSERT_NE(bike, nullptr);
        ASSERT_EQ(input->kestrelBikeController, bike);
        // Drops what was logged while loading and riding, so the counts below cover only what
        // follows the destruction.
        Log::ClearCaptured();
        c.destroy(engine.scene());
        // Two seconds of riding on: a warning repeated each frame would be counted about 120 times
        // instead of once.
        Ride(120);
        // The rider's crash component goes off with the rotator too (its rider sits below it): count
        // the controller's own line.
        const int switchedOff = Log::CountCaptured("Kestrel.KestrelBikeController on \"Bike\"", LogLevel::Warning);
        switch (c.after) {
            case After::GoesOn:
                EXPECT_EQ(switchedOff, 0);
                EXPECT_TRUE(bike->isActiveAndEnabled());
                // Being enabled is not enough: the bike must still be moving forward two seconds
                // after losing its engine sound.
                EXPECT_GT(bike->localBikeVelocity().z, 5.0f);
                break;
            case After::SwitchedOff:
                EXPECT_EQ(switchedOff, 1);
                EXPECT_FALSE(bike->isActiveAndEnabled());
                break;
            // The controller was destroyed here, so this branch must not use the bike pointer and
            // looks only at the input provider and the log.
            case After::InputIdles:
                // The provider held this very controller before the destruction, so null here
                // shows that its reference was cleared and not left dangling.
                EXPECT_EQ(input->kestrelBikeController, nullptr);
                EXPECT_EQ(Log::CountCaptured("BikeInputProvider has no KestrelBikeController to drive"), 1);
                break;
        }
    }
}

}  // namespace
