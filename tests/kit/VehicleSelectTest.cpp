// The kit's vehicle menu: each button points the camera, the speedometer, the keyboard shortcuts and
// the nitrous display at its vehicle, switches the other three off and hides the menu (the motocross
// button its own object, the others the canvas); it never switches a vehicle on.

#include <array>
#include <string>

#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/camera/ThirdPersonCamera.h"
#include "kit/inputs/KeyBoardShortCuts.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/Speedometer.h"
#include "kit/vehicle_selection/VehicleSelect.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineScenario.h"

using namespace platform;
using Tollan::VehicleSelect;

namespace {

// Builds four bare vehicles, a menu under a canvas and the objects the menu drives, then calls the
// menu's methods directly and reads back what each object points at and which objects are active.
// One index means the same vehicle in the fixture's arrays and in the case table. The table test
// makes a single choice from a fresh scene, while the last test chains choices, because a vehicle
// switched off by one choice is still off at the next. Both let a frame pass before the first
// choice.
class VehicleSelectTest : public EngineScenario {
protected:
    void SetUp() override {
        EngineScenario::SetUp();
        Scene& s = engine.scene();
        // The batch stays open until the menu's references are filled in, so its components don't
        // wake half wired.
        s.BeginCreationBatch();
        // This order fixes the indices used below: 0 motocross, 1 moped, 2 chopper, 3 bicycle.
        // Reordering it means changing the assignments to the menu and the case table too.
        const char* names[] = {"Motocross", "Moped", "Chopper", "Bicycle"};
        for (int i = 0; i < 4; ++i) {
            vehicles[i] = &s.CreateGameObject(names[i]);
            controllers[i] = &vehicles[i]->AddComponent<Tollan::RB_Controller>();
            controllers[i]->setEnabled(false);  // a plain holder of the gauges' values here
            // The bicycle has no nitrous.
            if (i < 3) nitrous[i] = &vehicles[i]->AddComponent<Tollan::NitrousManager>();
            chests[i] = &s.CreateGameObject("Chest", &vehicles[i]->transform()).transform();
        }
        canvas = &s.CreateGameObject("Canvas");
        // As a child of the canvas, the menu goes inactive in the hierarchy when the canvas is
        // hidden, though its own active flag stays true.
        GameObject& menu = s.CreateGameObject("Selector", &canvas->transform());
        select = &menu.AddComponent<VehicleSelect>();
        select->motocross = vehicles[0];
        select->moped = vehicles[1];
        select->chopper = vehicles[2];
        select->bicycle = vehicles[3];
        // Just vehicles 0 and 2 get a follow point, which must agree with followPoint in the case
        // table; for the other two the camera is expected to look at the vehicle's own transform.
        select->motocrossRiderCamFollowPos = chests[0];
        select->chopperRiderCamFollowPos = chests[2];
        select->cameraScript = &s.CreateGameObject("KitCamera").AddComponent<Tollan::ThirdPersonCamera>();
        select->shortCutScript = &s.CreateGameObject("KitKeys").AddComponent<Tollan::KeyBoardShortCuts>();
        select->canvas = canvas;
        GameObject& hud = s.CreateGameObject("Hud");
        select->speedo = &hud.AddComponent<Tollan::Speedometer>();
        select->nitrousUI = &hud.AddComponent<Tollan::NitrousUI>();
        select->nitrousUI->tankNo = &s.CreateGameObject("Tanks", &hud.transform()).AddComponent<Text>();
        s.EndCreationBatch();
    }

    std::array<GameObject*, 4> vehicles{};
    std::array<Tollan::RB_Controller*, 4> controllers{};
    // Entry 3 stays null from the value initialisation, and the bicycle's case relies on that when
    // it compares the display's nitrous reference.
    std::array<Tollan::NitrousManager*, 4> nitrous{};
    std::array<Transform*, 4> chests{};
    GameObject* canvas = nullptr;
    VehicleSelect* select = nullptr;
};

struct SelectCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold no spaces
    // or punctuation.
    const char* name;
    void (*operation)(VehicleSelect&);  // the button's method
    int vehicle;
    bool followPoint;     // a follow point is set for it
    bool hidesOwnObject;  // the motocross button hides the selector, the others the canvas
};

class SelectTableTest : public VehicleSelectTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTableTest, EachButtonPointsEverythingAtItsVehicle) {
    const SelectCase& c = GetParam();
    Frame();
    c.operation(*select);
    const int v = c.vehicle;
    EXPECT_EQ(select->cameraScript->lookAt, c.followPoint ? chests[v] : &vehicles[v]->transform());
    EXPECT_EQ(select->speedo->controller, controllers[v]);
    EXPECT_EQ(select->shortCutScript->currentBike, &vehicles[v]->transform());
    EXPECT_EQ(select->nitrousUI->nitrousScript, nitrous[v]) << "empty for the bicycle";
    // All four start active, so for the moped (v = 1) this shows 0, 2 and 3 switched off and 1
    // left alone.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vehicles[i]->activeSelf(), i == v) << vehicles[i]->name();
    EXPECT_EQ(select->gameObject().activeSelf(), !c.hidesOwnObject);
    EXPECT_EQ(canvas->activeSelf(), c.hidesOwnObject);
    EXPECT_FALSE(select->gameObject().activeInHierarchy()) << "the menu goes away either way";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelectTableTest,
    ::testing::Values(SelectCase{"Motocross", [](VehicleSelect& s) { s.SelectMotocross(); }, 0, true, true},
                      SelectCase{"Moped", [](VehicleSelect& s) { s.SelectMoped(); }, 1, false, false},
                      SelectCase{"Chopper", [](VehicleSelect& s) { s.SelectChopper(); }, 2, true, false},
                      SelectCase{"Bicycle", [](VehicleSelect& s) { s.SelectBicycle(); }, 3, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The chopper's choice switches the moped off; choosing the moped next moves the speedometer to it
// but leaves it inactive.
TEST_F(VehicleSelectTest, ASelectionNeverSwitchesAVehicleOn) {
    Frame();
    select->SelectChopper();
    select->SelectMoped();
    EXPECT_FALSE(vehicles[1]->activeSelf()) << "switched off by the first choice, left off by the second";
    EXPECT_EQ(select->speedo->controller, controllers[1]);
    select->Select(7);  // no such vehicle: nothing happens
    EXPECT_EQ(select->speedo->controller, controllers[1]);
}

}  // namespace
