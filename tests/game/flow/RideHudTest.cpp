// The ride scene as shipped: every button along the top of its HUD does what it says.

#include <gtest/gtest.h>

#include "bike/CameraController.h"
#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "game/flow/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/FlowScenario.h"

namespace {

using namespace platform;

// Plays scripted clicks on named HUD buttons through the ride scene and checks each one by its log
// line, the camera index or the active scene. The numbers in the script count frames from the
// first one, so the frames run between checks must add up past each click. The menu scene is
// driven the same way, by stepping its carousel and reading the display spot, name plate and
// stored choice.
class RideHudTest : public FlowScenario {};

TEST_F(RideHudTest, EveryButtonAlongTheTopDoesWhatItSays) {
    Store(1);
    Systems(
        "10 click CameraButton\n"
        "20 click RespawnButton\n"
        "30 click LastPositionButton\n"
        "40 click ResetButton\n"
        "70 click ResetButton\n"
        "80 click MenuButton\n");
    LoadListed("ride");
    Frame();
    GameManager* gm = engine.scene().FindFirstObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->player(), nullptr);
    EXPECT_EQ(gm->player()->name(), "KstlDirt");
    const Kestrel::CameraController* rig =
        gm->player()->GetComponent<Kestrel::KestrelBikeController>()->bikeReferences.cameraController;
    // The opening frame plus these 15 make 16, past the camera click at 10 and short of the
    // respawn click at 20.
    Frames(15);
    EXPECT_EQ(rig->currentCamera(), 1) << "CAMERA: the next chase camera";
    Frames(10);
    EXPECT_EQ(Count("Player respawned at random start position: ", LogLevel::Info), 1);
    Frames(10);
    EXPECT_EQ(Count("Player respawned at last known position.", LogLevel::Info), 1);
    Frames(5);
    EXPECT_EQ(Count("Cannot reset player: Ragdoll not active or missing reference.", LogLevel::Warning), 1)
        << "RESET while riding";
    // The crash is forced after frame 41, between the two reset clicks, so the click at 40 finds
    // the rider on the bike and the one at 70 finds the ragdoll.
    gm->playerRagdoll()->ForceActivateRagdoll();
    Frames(30);
    EXPECT_EQ(Count("Player reset: ragdolls removed, bike re-enabled.", LogLevel::Info), 1) << "RESET after a crash";
    EXPECT_FALSE(gm->playerRagdoll()->IsRagdollActive());
    Frames(12);
    EXPECT_EQ(scenes->activeSceneName(), "menu") << "MENU";
}

}  // namespace

namespace {

using namespace platform;

class MenuSceneTest : public FlowScenario {};

// The shipped menu: its buttons step the turntable's carousel and store the choice, and a full turn
// of the carousel leaves as many objects as it found.
TEST_F(MenuSceneTest, TheButtonsStepTheCarouselAndAFullTurnLeavesNothingBehind) {
    Systems(
        "10 click NextButton\n"
        "20 click NextButton\n"
        "30 click NextButton\n"
        "40 click PreviousButton\n"
        "50 click SelectButton\n");
    LoadListed("menu");
    Frames(5);
    // The count is taken before the first click at frame 10, as the baseline for the full turn.
    const std::size_t objects = engine.scene().objects().size();
    const Transform& spot = engine.scene().Find("Turntable/DisplaySpot")->transform();
    ASSERT_EQ(spot.childCount(), 1);
    EXPECT_EQ(spot.GetChild(0)->gameObject().name(), "DisplaySport");
    Frames(30);
    EXPECT_EQ(engine.scene().objects().size(), objects) << "three steps round: the same objects again";
    // Frame 55 in all: after three steps back to the start, Previous at 40 wraps round to
    // character 2, which Select stores at 50.
    Frames(20);
    ASSERT_EQ(spot.childCount(), 1);
    EXPECT_EQ(spot.GetChild(0)->gameObject().name(), "DisplayCruiser");
    EXPECT_EQ(engine.scene().Find("MenuUi/NamePlate/Name")->GetComponent<Text>()->text, "CRUISER");
    EXPECT_EQ(Count("Character 2 selected!", LogLevel::Info), 1);
    EXPECT_EQ(PersistentSettings::Instance().GetInt("SelectedCharacter"), 2);
    EXPECT_EQ(Count("", LogLevel::Warning), 0);
}

}  // namespace
