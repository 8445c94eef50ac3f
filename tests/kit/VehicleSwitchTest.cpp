// The test track's number keys: one vehicle at a time, back at its start and at rest, with the gauges
// pointed at it.

#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/Speedometer.h"
#include "kit/vehicle_selection/VehicleSwitchKeys.h"
#include "platform/ui/Text.h"
#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

// Lines up three bikes on one road with a HUD holding both gauges and the key switcher. The tests
// reach them by zero-based index, one less than the number on the key: Alpha1 picks bikes[0].
class VehicleSwitchTest : public TollanScenario {
protected:
    void SetUp() override {
        TollanScenario::SetUp();
        KitRoad(engine.scene());
        // The bikes stand 4 apart, at x = 0, 4 and 8. The third is built without nitrous, so its
        // rig.nitrous stays null.
        for (int i = 0; i < 3; ++i)
            bikes.push_back(BuildKitBike(engine.scene(), {4.0f * float(i), 0.05f, -400}, 0, {.nitrous = i != 2}));
        Scene& s = engine.scene();
        // One batch for the whole HUD, so the switcher has its vehicles, gauges and start vehicle
        // before it wakes.
        s.BeginCreationBatch();
        GameObject& hud = s.CreateGameObject("Hud");
        speedo = &hud.AddComponent<Tollan::Speedometer>();
        speedo->mph = &s.CreateGameObject("Mph", &hud.transform()).AddComponent<Text>();
        speedo->gear = &s.CreateGameObject("Gear", &hud.transform()).AddComponent<Text>();
        nitrousUI = &hud.AddComponent<Tollan::NitrousUI>();
        nitrousUI->tankNo = speedo->gear;
        keys = &hud.AddComponent<Tollan::VehicleSwitchKeys>();
        for (KitRig& b : bikes) keys->vehicles.push_back(b.root);
        keys->speedo = speedo;
        keys->nitrousUI = nitrousUI;
        keys->startVehicle = 1;
        s.EndCreationBatch();
    }
    // Compares every bike's own flag with what the index asks for, so it fails both when a second
    // bike is on and when the chosen one is off.
    bool OnlyActive(int index) const {
        for (std::size_t i = 0; i < bikes.size(); ++i)
            if (bikes[i].root->activeSelf() != (int(i) == index)) return false;
        return true;
    }

    std::vector<KitRig> bikes;
    Tollan::Speedometer* speedo = nullptr;
    Tollan::NitrousUI* nitrousUI = nullptr;
    Tollan::VehicleSwitchKeys* keys = nullptr;
};

TEST_F(VehicleSwitchTest, TheStartVehicleRidesAloneWithTheGaugesOnIt) {
    Frame();
    EXPECT_EQ(keys->currentVehicle(), 1);
    EXPECT_TRUE(OnlyActive(1));
    EXPECT_EQ(speedo->controller, bikes[1].bike);
    EXPECT_EQ(nitrousUI->nitrousScript, bikes[1].nitrous);
}

TEST_F(VehicleSwitchTest, ANumberKeyBringsThatVehicleBackToItsStartAtRest) {
    Controls("0 key_down W\n");
    Seconds(2);
    // Without this the later distance check would prove nothing, as a bike that never left would
    // pass too.
    ASSERT_GT(bikes[1].bike->currentSpeed, 5.0f);
    // Away from its start, then picked again after another.
    Controls("1 key_down Alpha1\n2 key_up Alpha1\n3 key_down Alpha2\n4 key_up Alpha2\n5 key_up W\n");
    // The script's frames count from its Controls call. These three are frames 0 to 2, so only
    // Alpha1 has been pressed; the next three bring Alpha2 at frame 3.
    Frames(3);
    EXPECT_TRUE(OnlyActive(0));
    EXPECT_EQ(speedo->controller, bikes[0].bike);
    Frames(3);
    EXPECT_TRUE(OnlyActive(1));
    EXPECT_LT(Vector3::Distance(bikes[1].root->transform().position(), {4, 0.05f, -400}), 0.1f);
    // W is still down when the bike returns at frame 3 and goes up at frame 5, so a little speed
    // is allowed for.
    EXPECT_LT(bikes[1].body->velocity().magnitude(), 0.5f);
}

TEST_F(VehicleSwitchTest, TheCameraMountRidesOnTheChosenVehicle) {
    Transform& camera = engine.scene().CreateGameObject("Camera").transform();
    keys->cameraMount = &camera;
    Frame();
    EXPECT_EQ(camera.parent(), &bikes[1].root->transform());
    EXPECT_LT(Vector3::Distance(camera.localPosition(), keys->cameraOffset), 1e-5f);
    // A dot product above 0.9 lets the view tilt by up to about 25 degrees from the bike's
    // heading.
    EXPECT_GT(Vector3::Dot(camera.forward(), bikes[1].root->transform().forward()), 0.9f) << "looking ahead";
    Controls("0 key_down Alpha1\n");
    Frame();
    EXPECT_EQ(camera.parent(), &bikes[0].root->transform());
}

TEST_F(VehicleSwitchTest, AVehicleWithoutNitrousLeavesTheDisplayOnItsLastValues) {
    Controls("1 key_down Alpha3\n");
    Frames(3);
    EXPECT_TRUE(OnlyActive(2));
    EXPECT_EQ(nitrousUI->nitrousScript, nullptr);
    EXPECT_EQ(speedo->controller, bikes[2].bike);
}

TEST_F(VehicleSwitchTest, AKeyWithoutAVehicleChangesNothing) {
    Controls("1 key_down Alpha4\n");
    Frames(3);
    EXPECT_TRUE(OnlyActive(1)) << "three vehicles: key 4 is no vehicle";
    // Called directly, past the keys. Index 7 is reported as vehicle 8, so the count below matches
    // this call's warning and not one about key 4.
    keys->Select(7);
    EXPECT_TRUE(OnlyActive(1));
    EXPECT_EQ(Log::CountCaptured("has no vehicle 8", LogLevel::Warning), 1);
}

TEST_F(VehicleSwitchTest, StartPointsPlaceTheVehicleAndAFunctionKeyMovesItToAnother) {
    Transform& a = engine.scene().CreateGameObject("StartA").transform();
    a.SetPositionAndRotation({-20, 0.05f, -300}, Quaternion::Euler(0, 90, 0));
    Transform& b = engine.scene().CreateGameObject("StartB").transform();
    b.setPosition({20, 0.05f, -200});
    keys->startPoints = {&a, &b};
    keys->startPoint = 1;
    Frame();
    EXPECT_LT(Vector3::Distance(bikes[1].root->transform().position(), b.position()), 0.05f);
    // A second of riding at 60 frames a second takes the bike off its start before F1 picks index
    // 0. Frames(62) runs frames 0 to 61, so both keys are up again afterwards.
    Controls("0 key_down W\n60 key_down F1\n61 key_up F1\n61 key_up W\n");
    Frames(62);
    EXPECT_EQ(keys->startPoint, 0);
    EXPECT_LT(Vector3::Distance(bikes[1].root->transform().position(), a.position()), 0.1f);
    // StartA is turned 90 degrees while the bikes were built at yaw 0, so this shows that the
    // rotation is taken over along with the position.
    EXPECT_LT(Quaternion::Angle(bikes[1].root->transform().rotation(), a.rotation()), 1.0f);
    EXPECT_LT(bikes[1].body->velocity().magnitude(), 0.5f);
    // Vehicles picked later start there too.
    Controls("0 key_down Alpha1\n");
    Frames(2);
    // This bike was built at x = 0, z = -400, so only the start point can have put it here.
    EXPECT_LT(Vector3::Distance(bikes[0].root->transform().position(), a.position()), 0.1f);
}

TEST_F(VehicleSwitchTest, AStartPointThatIsNotThereLeavesTheVehiclesWhereTheyStand) {
    Transform& a = engine.scene().CreateGameObject("StartA").transform();
    a.setPosition({-20, 0.05f, -300});
    keys->startPoints = {&a};
    // Index 4 with a single start point; the warning counts from one and says 5.
    keys->startPoint = 4;
    Frame();
    EXPECT_EQ(Log::CountCaptured("has no start point 5", LogLevel::Warning), 1);
    // Still the place where the fixture built bike 1.
    EXPECT_LT(Vector3::Distance(bikes[1].root->transform().position(), {4, 0.05f, -400}), 0.1f);
}

}  // namespace
