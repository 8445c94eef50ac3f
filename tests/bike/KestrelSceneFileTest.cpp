// The bike template and the test scenes as files: they load, and the bike rides them as the code-built
// rig does.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bike/KestrelBikeController.h"
#include "bike/KestrelComponents.h"
#include "bike/SkidmarkController.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Engine.h"

using namespace platform;
using Kestrel::KestrelBikeController;

namespace {

const std::filesystem::path kSource = PELMORA_SOURCE_DIR;

struct Ride {
    KestrelBikeController* bike = nullptr;
    int takeOffs = 0;
    int landings = 0;
    bool everWheelie = false;
    bool finite = true;
};

struct SceneCase {
    const char* scene;
    const char* controls;
    float seconds;
    std::function<void(const Ride&)> check;
};

class KestrelSceneFileTest : public ::testing::TestWithParam<SceneCase> {
protected:
    static void SetUpTestSuite() {
        TypeRegistry& r = TypeRegistry::Global();
        Kestrel::KestrelComponents::Register(r);
        PhysicsComponents::Register(r);
        AudioComponents::Register(r);
        RenderComponents::Register(r);
    }
    void SetUp() override {
        Input::Reset();
        scenes = &engine.AddSystem(std::make_unique<SceneManager>(engine, kSource / "assets"));
    }
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(scenes->LoadSceneFile(kSource / "tests/bike/scenes" / (scene + ".json"), error)) << error;
    }
    void Controls(const char* script) {
        std::string error;
        auto parsed = InputScript::Parse(script, "scene.input", error);
        ASSERT_TRUE(parsed) << error;
        engine.AddSystem(std::make_unique<InputSystem>(std::move(*parsed)));
    }

    Engine engine;
    SceneManager* scenes = nullptr;
};

TEST_P(KestrelSceneFileTest, TheBikeRidesTheScene) {
    const SceneCase& c = GetParam();
    Load(c.scene);
    Ride ride;
    ride.bike = engine.scene().FindFirstObjectOfType<KestrelBikeController>();
    ASSERT_NE(ride.bike, nullptr);
    ASSERT_NE(ride.bike->skidmarkController(), nullptr) << "the skidmark template is instantiated";
    ASSERT_NE(ride.bike->tireSmoke(), nullptr) << "the tire-smoke template is instantiated";
    // The bike is placed just above the ground: let it land and settle before counting.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ride.bike->bikeIsGrounded);
    ride.bike->bikeEvents.OnTakeOff.AddListener([&] { ++ride.takeOffs; });
    ride.bike->bikeEvents.OnGrounded.AddListener([&] { ++ride.landings; });
    Controls(c.controls);
    const int frames = int(std::lround(c.seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0f / 60.0f);
        ride.everWheelie = ride.everWheelie || ride.bike->isDoingWheelie;
        ride.finite = ride.finite && ride.bike->transform().position().isFinite();
    }
    EXPECT_TRUE(ride.finite);
    c.check(ride);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, KestrelSceneFileTest,
    ::testing::Values(
        SceneCase{"flat", "0 key_down W\n", 3.0f,
                  [](const Ride& r) {
                      EXPECT_TRUE(r.bike->bikeIsGrounded);
                      EXPECT_GT(r.bike->localBikeVelocity().z, 15.0f);
                      EXPECT_EQ(r.takeOffs, 0);
                  }},
        SceneCase{"ramp30", "0 key_down W\n", 4.0f,
                  [](const Ride& r) {
                      // Up the ramp, off its top edge and down again.
                      EXPECT_GE(r.takeOffs, 1);
                      EXPECT_EQ(r.landings, r.takeOffs);
                      EXPECT_GT(r.bike->transform().position().z, 16.0f);
                  }},
        // A wheelie held from the flat into a 25-degree climb: the body collider stays inside the wheels'
        // reach, so a wheel finds the slope, the wheelie ends there and the bike climbs on.
        SceneCase{"slope25", "0 key_down W\n0 key_down LeftShift\n", 4.0f,
                  [](const Ride& r) {
                      EXPECT_TRUE(r.everWheelie) << "the wheelie starts on the flat";
                      EXPECT_FALSE(r.bike->isDoingWheelie) << "no wheelie on ground steeper than 20 degrees";
                      EXPECT_TRUE(r.bike->frontWheelIsGrounded && r.bike->rearWheelIsGrounded);
                      EXPECT_GT(r.bike->localBikeVelocity().z, 10.0f);
                      EXPECT_GT(r.bike->transform().position().y, 5.0f) << "up the slope, not hanging at its foot";
                  }},
        SceneCase{"camber", "", 2.0f,
                  [](const Ride& r) {
                      ASSERT_TRUE(r.bike->bikeIsGrounded);
                      EXPECT_NEAR(r.bike->bikeUpOnGround().x, 0.0f, 1e-3f);
                  }},
        SceneCase{"jump", "0 key_down W\n", 5.0f,
                  [](const Ride& r) {
                      EXPECT_EQ(r.takeOffs, 1);
                      EXPECT_EQ(r.landings, 1);
                      EXPECT_TRUE(r.bike->bikeIsGrounded);
                      EXPECT_LT(r.bike->transform().position().y, 0.5f);
                  }}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
