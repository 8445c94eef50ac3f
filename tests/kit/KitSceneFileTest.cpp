// The kit scene and the four vehicle templates as files: they load with every reference, each vehicle
// converts its own settings once, the gauges follow the chosen vehicle, and the visible wheels turn.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/TollanComponents.h"
#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/PedalManager.h"
#include "kit/speedo/Speedometer.h"
#include "kit/vehicle_selection/VehicleSwitchKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

using namespace platform;
using Tollan::RB_Controller;

namespace {

const std::filesystem::path kSource = PELMORA_SOURCE_DIR;

// The table gives maxSpeed as the template stores it, in mph. The tests compare the running
// controller with that figure divided by 2.237, so 70 must read about 31.29 m/s.
struct TemplateCase {
    const char* vehicle;
    int index;
    float maxSpeedMph;
    bool nitrous;
    bool pedals;
};

class KitSceneFileTest : public ::testing::TestWithParam<TemplateCase> {
protected:
    // Runs once for each suite, and KitTrackTest inherits it, so in one process the same global
    // registry can be filled twice. Register has to tolerate that.
    static void SetUpTestSuite() {
        TypeRegistry& r = TypeRegistry::Global();
        Tollan::TollanComponents::Register(r);
        PhysicsComponents::Register(r);
        AudioComponents::Register(r);
        RenderComponents::Register(r);
        UiComponents::Register(r);
    }
    void SetUp() override {
        // Key state is static and outlives a test: the riding test leaves W held down, which would
        // drive the next test's vehicle.
        Input::Reset();
        // Capture starts before the load, so warnings raised while reading the scene also count in
        // the riding test's check for none.
        Log::BeginCapture();
        scenes = &engine.AddSystem(std::make_unique<SceneManager>(engine, kSource / "assets"));
        std::string error;
        ASSERT_TRUE(scenes->LoadScene("kit", error)) << error;
        keys = engine.scene().FindFirstObjectOfType<Tollan::VehicleSwitchKeys>();
        ASSERT_NE(keys, nullptr);
    }
    // GoogleTest calls this even after a fatal failure in SetUp, so the capture ends when the load
    // fails too.
    void TearDown() override { Log::EndCapture(); }
    // By path, switched off or not.
    GameObject& Object(const std::string& path) {
        for (const auto& o : engine.scene().objects())
            if (o->transform().path() == path) return *o;
        // ASSERT macros need a void function, so the failure is recorded and the first object
        // stands in for the missing one. The test runs on, but is already marked failed.
        ADD_FAILURE() << "no object " << path;
        return *engine.scene().objects().front();
    }
    RB_Controller& ControllerOf(const char* vehicle) { return *Object(vehicle).GetComponent<RB_Controller>(); }
    GameObject& Vehicle() { return Object(GetParam().vehicle); }
    RB_Controller& Controller() { return *Vehicle().GetComponent<RB_Controller>(); }

    Engine engine;
    // Both pointers are borrowed: the engine owns the scene manager and the scene owns the
    // component, so keys has to be found again after another load.
    SceneManager* scenes = nullptr;
    Tollan::VehicleSwitchKeys* keys = nullptr;
};

TEST_P(KitSceneFileTest, TheVehicleLoadsWholeAndRidesWhenChosen) {
    const TemplateCase& c = GetParam();
    RB_Controller& bike = Controller();
    // Fatal checks, because the lines below index and dereference these entries. In both lists
    // entry 0 is the rear wheel.
    ASSERT_EQ(bike.wheelColliders.size(), 2u);
    ASSERT_TRUE(bike.wheelColliders[0] && bike.wheelColliders[1]);
    ASSERT_EQ(bike.wheels.size(), 2u);
    EXPECT_TRUE(bike.wheels[0] && bike.wheels[1] && bike.forkPivot && bike.cog);
    EXPECT_EQ(Vehicle().GetComponent<Tollan::NitrousManager>() != nullptr, c.nitrous);
    EXPECT_EQ(Vehicle().GetComponent<Tollan::PedalManager>() != nullptr, c.pedals);

    engine.Frame(1.0f / 60);
    keys->Select(c.index);
    // One simulated second, which gives the vehicle time to come to rest on its wheels before
    // isGrounded is read.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(bike.isActiveAndEnabled());
    // The tolerance tells one conversion from two: 70 mph becomes 31.29 once, but 13.99 if divided
    // again.
    EXPECT_NEAR(bike.maxSpeed, c.maxSpeedMph / 2.237f, 0.01f) << "converted to m/s once";
    EXPECT_TRUE(bike.isGrounded);
    auto* speedo = engine.scene().FindFirstObjectOfType<Tollan::Speedometer>();
    ASSERT_NE(speedo, nullptr);
    EXPECT_EQ(speedo->controller, &bike);
    EXPECT_EQ(speedo->gear->text, "Gear 1");

    // Riding: the visible rear wheel turns, the speed shows.
    Input::SetKey(KeyCode::W, true);
    const Quaternion before = bike.wheels[0]->transform().localRotation();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    // The collider's speed and the visible wheel's rotation are checked separately, since the
    // collider could spin while the model stands still.
    EXPECT_GT(bike.wheelColliders[0]->rpm(), 10.0f);
    EXPECT_GT(Quaternion::Angle(before, bike.wheels[0]->transform().localRotation()), 1.0f);
    EXPECT_NE(speedo->mph->text, "0 Mph");
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, KitSceneFileTest,
                         ::testing::Values(TemplateCase{"Motocross", 0, 70, true, false},
                                           TemplateCase{"Moped", 1, 35, true, false},
                                           TemplateCase{"Chopper", 2, 90, true, false},
                                           TemplateCase{"Bicycle", 3, 22, false, true}),
                         [](const auto& test) { return std::string(test.param.vehicle); });

// Its tests use TEST_F and so have no parameter. Vehicle() and Controller() call GetParam and must
// not be used here; Object and ControllerOf take the name instead.
class KitTrackTest : public KitSceneFileTest {};

TEST_F(KitTrackTest, OneVehicleRidesAtATimeAndEachConvertsItsOwnSettingsOnce) {
    // Counts vehicles switched on in the hierarchy. Object also finds those switched off, so a
    // parked vehicle is not reported as missing.
    auto riding = [&] {
        int active = 0;
        for (const char* name : {"Motocross", "Moped", "Chopper", "Bicycle"})
            if (Object(name).activeInHierarchy()) ++active;
        return active;
    };
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(riding(), 4) << "all four stand ready while the menu shows";
    keys->Select(2);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(riding(), 1);
    // Every vehicle picked twice: the second start of an instance divides nothing again.
    for (int round = 0; round < 2; ++round)
        for (int v = 0; v < 4; ++v) {
            keys->Select(v);
            engine.Frame(1.0f / 60);
        }
    // Only the Bicycle is active by now; the others are read while switched off. A Moped divided
    // on each start would have dropped from 15.65 to 6.99 by its second.
    EXPECT_NEAR(ControllerOf("Motocross").maxSpeed, 70 / 2.237f, 0.01f);
    EXPECT_NEAR(ControllerOf("Moped").maxSpeed, 35 / 2.237f, 0.01f);
    // A second load of the scene reads the templates as they are in their files.
    std::string error;
    ASSERT_TRUE(scenes->LoadScene("kit", error)) << error;
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    // The pointer from SetUp belongs to the first load's objects, so the component is looked up in
    // the newly loaded scene.
    keys = engine.scene().FindFirstObjectOfType<Tollan::VehicleSwitchKeys>();
    keys->Select(1);
    engine.Frame(1.0f / 60);
    // Had the first load's converted value leaked into the template, this fresh Moped would divide
    // 15.65 again and show 6.99.
    EXPECT_NEAR(ControllerOf("Moped").maxSpeed, 35 / 2.237f, 0.01f);
}

TEST_F(KitTrackTest, TheBicycleLeavesTheNitrousDisplayOnTheLastValues) {
    engine.Frame(1.0f / 60);
    keys->Select(0);
    engine.Frame(1.0f / 60);
    auto* nitrous = engine.scene().FindFirstObjectOfType<Tollan::NitrousUI>();
    ASSERT_NE(nitrous, nullptr);
    // Proves the display was bound to the Motocross first; otherwise the null check after
    // switching to the Bicycle would pass without any change.
    ASSERT_NE(nitrous->nitrousScript, nullptr);
    keys->Select(3);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(nitrous->nitrousScript, nullptr);
    EXPECT_EQ(nitrous->tankNo->text, "3x");
}

}  // namespace
