// The garage: three bikes on the Kestrel template, one shown at a time by the switcher, and the reset
// panel acting on the one shown.

#include <string>
#include <vector>

#include "bike/BikeSwitcher.h"
#include "bike/CameraController.h"
#include "bike/RagdollActivator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"
#include "tests/bike/KestrelScenario.h"
#include "tests/core/CoreExpect.h"

namespace kestrel_test {
namespace {

using Kestrel::BikeSwitcher;
using Kestrel::KestrelBikeController;
using pelmora_test::SameRotation;
using pelmora_test::VectorNear;

class GarageTest : public KestrelScenario {
protected:
    void SetUp() override {
        KestrelScenario::SetUp();
        // The component types are registered before LoadScene builds the garage out of them.
        TypeRegistry& types = TypeRegistry::Global();
        Kestrel::KestrelComponents::Register(types);
        PhysicsComponents::Register(types);
        AudioComponents::Register(types);
        RenderComponents::Register(types);
        UiComponents::Register(types);
        const std::filesystem::path source = PELMORA_SOURCE_DIR;
        auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, source / "assets"));
        std::string error;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use switcher and bikes[0] to bikes[2] without checking them again.
        ASSERT_TRUE(scenes.LoadScene("garage", error)) << error;
        switcher = engine.scene().FindFirstObjectOfType<BikeSwitcher>();
        ASSERT_NE(switcher, nullptr);
        ASSERT_EQ(switcher->bikes.size(), 3u);
        Frames(30);
    }
    // The path must name an existing object that carries a Button, since both lookups are
    // dereferenced at once.
    Button& UiButton(const char* path) { return *engine.scene().Find(path)->GetComponent<Button>(); }
    // Invokes the handlers directly, without a pointer or a frame. Whatever they do at once can be
    // checked on the next line; tests that look at later effects run a Frame first.
    void Click(const char* path) { UiButton(path).onClick.Invoke(); }
    // Which bikes are switched on, as "100" for the first.
    std::string Shown() {
        std::string s;
        // Reads each bike's own switch, not whether its parents are active, in the order of the
        // switcher's list. "010" means that the second bike alone is on.
        for (KestrelBikeController* b : switcher->bikes) s += b->gameObject().activeSelf() ? '1' : '0';
        return s;
    }
    // Goes through the bike's references and not through a scene lookup, so it also reaches the
    // activator of a bike that is switched off.
    Kestrel::RagdollActivator& Crash(int i) {
        return *switcher->bikes[std::size_t(i)]->bikeReferences.ragdollActivator;
    }

    BikeSwitcher* switcher = nullptr;
};

TEST_F(GarageTest, TheButtonsStepThroughTheBikesWrappingAround) {
    struct Step {
        const char* button;
        int index;
        const char* shown;
    } steps[] = {
        {"GarageUi/SwitcherPanel/PreviousBikeButton", 2, "001"},  // back from the first: the last
        {"GarageUi/SwitcherPanel/NextBikeButton", 0, "100"},      // on from the last: the first
        {"GarageUi/SwitcherPanel/NextBikeButton", 1, "010"},
        {"GarageUi/SwitcherPanel/NextBikeButton", 2, "001"},
        {"GarageUi/SwitcherPanel/PreviousBikeButton", 1, "010"},
        {"GarageUi/SwitcherPanel/PreviousBikeButton", 0, "100"},
    };
    EXPECT_EQ(Shown(), "100");
    // The rows form one walk and can't be reordered: each click starts from the index the row
    // before it left. From 0 the first row steps back to 2, the next wraps forward to 0, and the
    // last ends on 0 again.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.button << " to " << s.index);
        Click(s.button);
        Frame();
        EXPECT_EQ(switcher->currentIndex(), s.index);
        EXPECT_EQ(Shown(), s.shown);
        // The index, the active flags and GetCurrentBike have to agree after every click, as
        // callers may rely on any of the three.
        EXPECT_EQ(switcher->GetCurrentBike(), switcher->bikes[std::size_t(s.index)]);
    }
}

TEST_F(GarageTest, EachBikesCameraRigIsSwitchedAndNamedWithIt) {
    // Builds the same kind of string as Shown, but from the camera rigs. A rig has no parent once
    // the scene runs, so switching its bike off does not reach it and its own flag has to be
    // switched along.
    auto rigsShown = [&] {
        std::string s;
        for (KestrelBikeController* b : switcher->bikes)
            s += b->bikeReferences.cameraController->gameObject().activeSelf() ? '1' : '0';
        return s;
    };
    const char* names[] = {"CameraController_Sport", "CameraController_Dirt", "CameraController_Cruiser"};
    // Four passes for three bikes: the last one is back at the first bike and shows that the wrap
    // brings its rig back as well.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rigsShown(), Shown());
        const int shown = switcher->currentIndex();
        const Kestrel::CameraController& shownRig =
            *switcher->bikes[std::size_t(shown)]->bikeReferences.cameraController;
        // The names are listed in the order of the bikes, so the shown index picks the expected
        // one.
        EXPECT_EQ(shownRig.gameObject().name(), names[shown]);
        EXPECT_EQ(shownRig.transform().parent(), nullptr) << "the rig left its bike before the switcher ran";
        Click("GarageUi/SwitcherPanel/NextBikeButton");
        Frame();
    }
}

TEST_F(GarageTest, TheThreeBikesAreTunedApartOnOneTemplate) {
    // The speeds are compared with each other and not with fixed numbers. A bike can be retuned
    // freely as long as the sport bike stays the fastest and the dirt bike the slowest.
    const float sport = switcher->bikes[0]->bikeSettings.maxSpeed;
    const float dirt = switcher->bikes[1]->bikeSettings.maxSpeed;
    const float cruiser = switcher->bikes[2]->bikeSettings.maxSpeed;
    EXPECT_GT(sport, cruiser);
    EXPECT_GT(cruiser, dirt);
    EXPECT_GT(switcher->bikes[1]->bikeSettings.maxTurnAngle, switcher->bikes[2]->bikeSettings.maxTurnAngle);
    // What the overrides leave alone stays as the template has it.
    for (KestrelBikeController* b : switcher->bikes) EXPECT_EQ(b->bikeSettings.reverseMaxSpeed, 3.0f);
    // The references come through on all three bikes too, which Crash relies on when it
    // dereferences the activator.
    for (KestrelBikeController* b : switcher->bikes) EXPECT_NE(b->bikeReferences.ragdollActivator, nullptr);
}

TEST_F(GarageTest, ACrashedBikeLeftBehindKeepsItsRagdollUntilItIsShownAgain) {
    Kestrel::RagdollActivator& first = Crash(0);
    first.ForceActivateRagdoll();
    // Kept from before the switch, so the check below is about this very ragdoll and not about one
    // made later.
    GameObject* ragdoll = first.characterRagdollInstance();
    // Taken right after the crash. The bike must come back within 0.001 of this point although 60
    // frames and two switches lie in between.
    const Vector3 crashedAt = switcher->bikes[0]->transform().position();
    Frames(60);
    Click("GarageUi/SwitcherPanel/NextBikeButton");
    Frame();
    EXPECT_EQ(Shown(), "010");
    // Leaving a crashed bike does not end its crash: the bike is hidden, but the activator still
    // counts as active and its ragdoll stays in the scene.
    EXPECT_TRUE(first.IsRagdollActive());
    EXPECT_FALSE(ragdoll->isDestroyed());
    Click("GarageUi/SwitcherPanel/PreviousBikeButton");
    Frame();
    EXPECT_EQ(Shown(), "100");
    // Showing the bike again is what ends the crash, and the activator lets go of its ragdoll in
    // the same step.
    EXPECT_FALSE(first.IsRagdollActive());
    EXPECT_EQ(first.characterRagdollInstance(), nullptr);
    EXPECT_TRUE(VectorNear(switcher->bikes[0]->transform().position(), crashedAt, 1e-3f));
}

TEST_F(GarageTest, EachBikeRiderAndCrashWearTheBikesOwnColours) {
    // Returns the material colour of the part at this path below root. A missing part or renderer
    // is recorded as a failure and gives a default colour, so the test goes on to the other parts
    // and does not dereference null.
    auto paint = [](const GameObject& root, const char* path) {
        const Transform* part = root.transform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        const MeshRenderer* r = part ? part->gameObject().GetComponent<MeshRenderer>() : nullptr;
        EXPECT_NE(r, nullptr) << path;
        return r ? r->material.color : Color32{};
    };
    const char* tank = "Rotator/Wheelie/Lean/Model/Tank";
    const char* chest = "Rotator/Wheelie/Lean/Rider/Hips/Spine/Chest/ChestLook";
    const struct {
        Color32 body;
        Color32 suit;
    } liveries[] = {{{212, 36, 36, 255}, {212, 36, 36, 255}},  // sport: red
                    {{30, 92, 214, 255}, {30, 92, 214, 255}},  // dirt: blue
                    {{26, 26, 30, 255}, {34, 34, 38, 255}}};   // cruiser: black
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "bike " << i);
        // The garage opens on bike 0, so the first pass doesn't click. After that one click per
        // pass keeps the shown bike, i and the row of liveries in step.
        if (i > 0) Click("GarageUi/SwitcherPanel/NextBikeButton");
        Frame();
        const GameObject& bike = switcher->bikes[std::size_t(i)]->gameObject();
        EXPECT_EQ(paint(bike, tank), liveries[i].body);
        EXPECT_EQ(paint(bike, chest), liveries[i].suit);
        // The livery must not spill onto the tail light, so its red channel is the same 240 on all
        // three bikes.
        EXPECT_EQ(paint(bike, "Rotator/Wheelie/Lean/Model/TailLight").r, 240) << "the tail light stays red";
        // A crash throws down a dummy bike and a ragdoll in the same colours.
        Kestrel::RagdollActivator& crash = Crash(i);
        crash.ForceActivateRagdoll();
        ASSERT_NE(crash.bikeRagdollInstance(), nullptr);
        ASSERT_NE(crash.characterRagdollInstance(), nullptr);
        // The two crash objects have their own hierarchies: the dummy bike keeps its model under
        // Look, and the ragdoll starts at the hips without the rider's path above them.
        EXPECT_EQ(paint(*crash.bikeRagdollInstance(), "Look/Model/Tank"), liveries[i].body);
        EXPECT_EQ(paint(*crash.characterRagdollInstance(), "Hips/Spine/Chest/ChestLook"), liveries[i].suit);
        // Ends the crash before the next click, so the next pass starts from a bike that is whole.
        crash.ReEnableBike();
        Frame();
    }
}

TEST_F(GarageTest, TheResetPanelActsOnTheBikeShown) {
    KestrelBikeController& bike = *switcher->bikes[0];
    int recovered = 0;
    // Counts recoveries over all three parts of the test. It must stay at 0 through the first two
    // and reach 1 in the last.
    Crash(0).onBikeReEnabled.AddListener([&] { ++recovered; });
    // Un-ragdoll without a crash: nothing happens.
    bike.bikeReferences.BikeRb->setVelocity({0, 0, 5});
    Click("GarageUi/ResetPanel/UnRagdollBikeButton");
    EXPECT_TRUE(VectorNear(bike.bikeReferences.BikeRb->velocity(), {0, 0, 5}));
    EXPECT_EQ(recovered, 0);

    // Reset without a crash: stopped, the rotator upright, back at its start object's origin.
    Frames(30);
    // A turned and tilted rotator, after 30 frames with the velocity from above, gives the reset
    // something to undo. On a bike still in its start pose the checks below would pass without it.
    bike.bikeReferences.Rotator->setLocalRotation(Quaternion::Euler(0, 70, 5));
    Click("GarageUi/ResetPanel/ResetBikeButton");
    EXPECT_TRUE(VectorNear(bike.transform().localPosition(), Vector3::zero()));
    // Local origin and world position are both checked: the first says that the bike sits at its
    // parent's origin, the second that this origin is where SportStart stands.
    EXPECT_TRUE(VectorNear(bike.transform().position(), engine.scene().Find("SportStart")->transform().position()));
    EXPECT_TRUE(VectorNear(bike.bikeReferences.BikeRb->velocity(), Vector3::zero()));
    EXPECT_TRUE(SameRotation(bike.bikeReferences.Rotator->localRotation(), Quaternion::identity()));
    // A reset of a bike that has not crashed is no recovery, so the event stays silent.
    EXPECT_EQ(recovered, 0);

    // Un-ragdoll in a crash ends it.
    Crash(0).ForceActivateRagdoll();
    // The same button that did nothing at the start of the test now has a crash to end.
    Click("GarageUi/ResetPanel/UnRagdollBikeButton");
    EXPECT_FALSE(Crash(0).IsRagdollActive());
    EXPECT_EQ(recovered, 1);
}

// Switchers built in code, for the lists a scene file would not usually hold.
class SwitcherListTest : public KestrelScenario {
protected:
    // Builds a switcher with exactly this list. The list is filled in before the creation batch
    // ends, so it is complete by the time the batch closes. The bikes are plain pointers, still
    // owned by the scene.
    BikeSwitcher& Switcher(std::vector<KestrelBikeController*> bikes) {
        Scene& s = engine.scene();
        s.BeginCreationBatch();
        BikeSwitcher& sw = s.CreateGameObject("Switcher").AddComponent<BikeSwitcher>();
        sw.bikes = std::move(bikes);
        s.EndCreationBatch();
        return sw;
    }
};

TEST_F(SwitcherListTest, AnEmptyListSwitchesNothing) {
    BikeSwitcher& sw = Switcher({});
    // Stepping either way through no bikes must be harmless, although there is no index to wrap
    // to.
    sw.SwitchToNextBike();
    sw.SwitchToPreviousBike();
    EXPECT_EQ(sw.currentIndex(), 0);
    // The index reads 0 both here and for the first of several bikes. A null current bike is what
    // tells the empty list apart.
    EXPECT_EQ(sw.GetCurrentBike(), nullptr);
}

TEST_F(SwitcherListTest, OneBikeComesBackFromItsCrashOnEverySwitch) {
    LoadScene("flat");
    Settle();
    BikeSwitcher& sw = Switcher({&bike()});
    // Taking over a single bike leaves it switched on.
    EXPECT_TRUE(rig.root->activeSelf());
    Kestrel::RagdollActivator& crash = *bike().bikeReferences.ragdollActivator;
    for (int i = 0; i < 2; ++i) {
        crash.ForceActivateRagdoll();
        // A crash switches the bike's root off. This is asserted because the checks after the
        // switch would prove nothing if the bike had stayed on.
        ASSERT_FALSE(rig.root->activeSelf());
        // With one bike both directions lead from index 0 back to 0. The switch must still do its
        // work and not stop early because the index is unchanged: it brings the bike back and ends
        // the crash.
        i == 0 ? sw.SwitchToNextBike() : sw.SwitchToPreviousBike();
        EXPECT_EQ(sw.currentIndex(), 0);
        EXPECT_TRUE(rig.root->activeSelf());
        EXPECT_FALSE(crash.IsRagdollActive());
    }
}

}  // namespace
}  // namespace kestrel_test
