#include <cstring>

#include "platform/core/Time.h"
#include "platform/data/DataTemplate.h"
#include "tests/data/DataFixture.h"

using namespace platform;
using datatest::Lamp;
using datatest::Marker;
using datatest::Rig;

namespace {

class SceneFileTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        library = std::make_unique<AssetLibrary>(AssetsRoot());
        std::string error;
        scene = Load(*library, AssetsRoot() / "scenes/garage.json", error);
        ASSERT_TRUE(scene) << error;
    }
    Rig& RigOf(const char* path) {
        GameObject* o = Find(path);
        EXPECT_TRUE(o) << path;
        return *o->GetComponent<Rig>();
    }
    GameObject* Find(std::string_view path) {
        for (const auto& o : scene->objects())
            if (o->transform().path() == path) return o.get();
        return nullptr;
    }
    std::unique_ptr<AssetLibrary> library;
    std::unique_ptr<Scene> scene;
};

TEST_F(SceneFileTest, TemplatesOverridesRecordsArraysAndReferencesLoad) {
    // 4 roots; a bike is Bike, Rotator, Rider, Light and two wheels of two objects; BikeB has one more.
    EXPECT_EQ(scene->roots().size(), 4u);
    EXPECT_EQ(scene->objects().size(), 1u + 8u + 9u + 1u);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);

    Rig& a = RigOf("BikeA");
    Rig& b = RigOf("BikeB");
    // The override merged into the nested record; the rest is the template's.
    EXPECT_FLOAT_EQ(a.tuning.maxSpeed, 80.0f);
    EXPECT_EQ(a.tuning.limits.gears, 6);
    EXPECT_FLOAT_EQ(a.tuning.limits.top, 30.0f);
    EXPECT_FLOAT_EQ(b.tuning.maxSpeed, 45.5f);
    EXPECT_EQ(b.tuning.limits.gears, 4);
    EXPECT_EQ(b.tuning.drive, datatest::Drive::Both);
    EXPECT_EQ(b.tuning.tint, Color32(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(b.tuning.ground.value, 1u);
    EXPECT_EQ(b.tuning.gearSpeeds, (std::vector<float>{8, 16, 24, 32}));
    ASSERT_EQ(b.tuning.grip.length(), 3);
    EXPECT_FLOAT_EQ(b.tuning.grip.keys()[1].inTangent, 0.1f);
    EXPECT_EQ(b.throttle, KeyCode::W);
    EXPECT_NEAR(b.tilt.eulerAngles().z, 15.0f, 1e-3f);
    EXPECT_EQ(b.size, Vector2(0.5f, 1.5f));
    EXPECT_DOUBLE_EQ(b.mass, 180.25);
    EXPECT_EQ(b.label, "sport");

    // References point into the same copy, never into the other bike.
    EXPECT_EQ(b.rotator, &Find("BikeB/Rotator")->transform());
    EXPECT_EQ(b.rider, Find("BikeB/Rider"));
    EXPECT_EQ(b.lamp, Find("BikeB/Light")->GetComponent<Lamp>());
    EXPECT_EQ(b.anyBehaviour, b.lamp);
    ASSERT_EQ(b.wheels.size(), 2u);
    EXPECT_EQ(b.wheels[0].label, "front");
    EXPECT_FLOAT_EQ(b.wheels[1].radius, 0.3f);
    EXPECT_EQ(b.wheels[0].pivot, &Find("BikeB/Front")->transform());
    EXPECT_EQ(b.wheels[1].pivot, &Find("BikeB/Rear/Hub")->transform());
    EXPECT_EQ(a.rotator, &Find("BikeA/Rotator")->transform());
    // An override's reference is resolved in the scene that wrote it.
    EXPECT_EQ(a.rider, Find("Panel"));

    // Templates by file, shared by every instance.
    ASSERT_TRUE(b.spawn);
    EXPECT_EQ(b.spawn->name(), "templates/wheel.json");
    EXPECT_EQ(a.spawn, b.spawn);
    EXPECT_EQ(b.spares, (std::vector<const ObjectTemplate*>{b.spawn, nullptr}));

    // Nested template with overrides; the first copy keeps the template's values.
    EXPECT_EQ(Find("BikeB/Rear")->GetComponent<Marker>()->id, 9);
    EXPECT_EQ(Find("BikeB/Front")->GetComponent<Marker>()->id, 7);
    EXPECT_FLOAT_EQ(Find("BikeB/Rear/Hub")->GetComponent<Lamp>()->brightness, 0.5f);
    EXPECT_FLOAT_EQ(Find("BikeB/Front/Hub")->GetComponent<Lamp>()->brightness, 0.25f);
    EXPECT_EQ(Find("BikeB/Front")->transform().localPosition(), Vector3(0, 0.3f, 1.2f));

    // Object data: tag, layer, active and static flags, placement, enabled flag.
    GameObject* bikeB = Find("BikeB");
    EXPECT_EQ(bikeB->tag(), "Player");
    EXPECT_EQ(bikeB->layer(), 8);
    EXPECT_EQ(bikeB->transform().position(), Vector3(4, 0, 0));
    EXPECT_EQ(bikeB->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Find("BikeB/Rider")->activeSelf());
    EXPECT_FALSE(Find("BikeA/Rear")->activeSelf());
    EXPECT_TRUE(Find("BikeB/Rear")->activeSelf());
    EXPECT_TRUE(Find("BikeA/Rear")->isStatic());
    EXPECT_FALSE(Find("BikeB/Rear")->isStatic());
    EXPECT_TRUE(Find("BikeB/Rear/Hub")->isStatic());
    EXPECT_FALSE(b.lamp->enabled());
    EXPECT_TRUE(Find("BikeB/Extra"));

    // Awake ran once the whole hierarchy was wired.
    EXPECT_TRUE(b.awakeSawLamp);
    EXPECT_EQ(b.awakeWheels, 2);
}

TEST_F(SceneFileTest, EventWiringCallsOperationsWithTheirArguments) {
    Rig& b = RigOf("BikeB");
    b.onStart.Invoke();
    EXPECT_EQ(b.lamp->switchedOn, 1);
    EXPECT_EQ(b.lamp->level, 3);
    EXPECT_EQ(b.lamp->said, "hi");
    // Across the scene: Panel fires BikeB's lamp and BikeA's Fire, which runs BikeA's own wiring.
    Rig& panel = RigOf("Panel");
    Lamp* lampA = RigOf("BikeA").lamp;
    panel.onStart.Invoke();
    EXPECT_EQ(b.lamp->switchedOn, 2);
    EXPECT_EQ(lampA->switchedOn, 1);
    EXPECT_EQ(lampA->said, "hi");
}

TEST_F(SceneFileTest, AWiredTargetDestroyedOnItsOwnIsNoLongerCalled) {
    Rig& b = RigOf("BikeB");
    Lamp* lampA = RigOf("BikeA").lamp;
    scene->Destroy(*Find("BikeB/Light"));
    scene->FlushDestroyed();
    b.onStart.Invoke();               // its three calls went to the freed lamp: none may run
    RigOf("Panel").onStart.Invoke();  // one call to the freed lamp, one to BikeA, which still runs
    EXPECT_EQ(lampA->switchedOn, 1);
}

TEST_F(SceneFileTest, SavedSceneLoadsBackAsTheSameScene) {
    const Json first = Save(*scene);
    TempDir dir;
    const auto file = dir.path() / "saved.json";
    std::string error;
    ASSERT_TRUE(SceneWriter::SaveScene(*scene, file, error)) << error;
    std::unique_ptr<Scene> again = Load(*library, file, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(Save(*again), first);
    EXPECT_EQ(again->objects().size(), scene->objects().size());

    // Spot checks on the live copy: wiring, references and a rotation that is not a round number.
    scene = std::move(again);
    Rig& b = RigOf("BikeB");
    EXPECT_EQ(b.wheels[1].pivot, &Find("BikeB/Rear/Hub")->transform());
    EXPECT_EQ(RigOf("BikeA").rider, Find("Panel"));
    b.onStart.Invoke();
    EXPECT_EQ(b.lamp->level, 3);
    EXPECT_EQ(b.lamp->said, "hi");
    EXPECT_NEAR(Find("BikeB/Rotator")->transform().localEulerAngles().x, 10.0f, 1e-4f);
}

TEST_F(SceneFileTest, TemplatesInstantiateIndependentCopies) {
    Rig& b = RigOf("BikeB");
    const ObjectTemplate& wheel = *b.spawn;
    GameObject& first = scene->Instantiate(wheel, Vector3(1, 2, 3), Quaternion());
    EXPECT_EQ(first.name(), "Wheel");
    EXPECT_EQ(first.transform().position(), Vector3(1, 2, 3));
    ASSERT_EQ(first.transform().childCount(), 1);
    Lamp* hub = first.transform().GetChild(0)->gameObject().GetComponent<Lamp>();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->gameObject().isStatic());
    EXPECT_FALSE(first.isStatic());
    // A change in one instance reaches neither the template nor the next instance.
    hub->brightness = 9.0f;
    first.GetComponent<Marker>()->id = 100;
    GameObject& second = scene->Instantiate(wheel, &first.transform());
    EXPECT_EQ(second.GetComponent<Marker>()->id, 7);
    EXPECT_FLOAT_EQ(second.transform().GetChild(0)->gameObject().GetComponent<Lamp>()->brightness, 0.25f);
    EXPECT_EQ(second.transform().parent(), &first.transform());

    // A whole bike from its template: references inside the new copy point at the copy.
    std::string error;
    const DataTemplate* bike = library->LoadTemplate("@templates/bike.json", error);
    ASSERT_TRUE(bike) << error;
    GameObject& made = scene->Instantiate(*bike);
    Rig* rig = made.GetComponent<Rig>();
    EXPECT_EQ(rig->rotator, made.transform().Find("Rotator"));
    EXPECT_EQ(rig->lamp, made.transform().Find("Light")->gameObject().GetComponent<Lamp>());
    EXPECT_TRUE(rig->awakeSawLamp);
    rig->onStart.Invoke();
    EXPECT_EQ(rig->lamp->switchedOn, 1);
    EXPECT_EQ(RigOf("BikeB").lamp->switchedOn, 0);
}

TEST_F(SceneFileTest, TemplateFilesAreReadOnce) {
    std::string error;
    const DataTemplate* a = library->LoadTemplate("templates/bike.json", error);
    const DataTemplate* b = library->LoadTemplate("@templates/./bike.json", error);
    EXPECT_EQ(a, b);
    EXPECT_EQ(RigOf("BikeB").spawn, library->LoadTemplate("templates/wheel.json", error));
}

}  // namespace
