// Moving between scenes: the scene changer, the restart, Escape, and the follower.

#include <gtest/gtest.h>

#include "game/flow/DummyPlayerFollower.h"
#include "game/flow/EscapeKey.h"
#include "game/flow/SceneChanger.h"
#include "game/flow/SceneRestart.h"
#include "platform/scene/GameObject.h"
#include "tests/core/CoreExpect.h"
#include "tests/game/flow/FlowScenario.h"

namespace {

using namespace platform;
using pelmora_test::VectorNear;

// Drives scene changes by direct calls or scripted Escape presses and then runs frames, because a
// requested change shows only once a frame has run. Scenes are told apart by an object named after
// them and by the active scene's name. The follower test needs no scene file and builds its two
// objects by hand.
class SceneFlowTest : public FlowScenario {
protected:
    // Points the scene list at the test's own assets and adds the Escape handling; it has to run
    // before any scene is loaded. Without controls no key is pressed.
    void Listed(const std::string& controls = "") {
        Systems(controls, Source() / "tests/game/flow/assets");
        engine.AddSystem(std::make_unique<EscapeKey>());
    }
    SceneChanger& Changer() { return *engine.scene().FindFirstObjectOfType<SceneChanger>(); }
};

TEST_F(SceneFlowTest, TheChangerLoadsListedScenesOnlyAndTheRestartBuildsTheSceneAnew) {
    Listed();
    LoadListed("first");
    Frame();
    Changer().ChangeScene("../scenes/second");
    Frame();
    EXPECT_NE(engine.scene().Find("First"), nullptr) << "a name outside the list changes nothing";
    EXPECT_EQ(Count("no scene \"../scenes/second\"", LogLevel::Error), 1);
    Changer().ChangeScene("second");
    Frame();
    ASSERT_NE(engine.scene().Find("Second"), nullptr);
    const GameObject* before = engine.scene().Find("Second");
    engine.scene().FindFirstObjectOfType<SceneRestart>()->RestartScene();
    Frame();
    EXPECT_EQ(scenes->activeSceneName(), "second");
    EXPECT_NE(engine.scene().Find("Second"), before);
}

TEST_F(SceneFlowTest, EscapeStepsBackToTheFirstSceneAndQuitsFromIt) {
    // The release at frame 3 makes the press at 6 a new one. Frame 4 therefore sees one step back,
    // and frame 8 the quit.
    Listed("2 key_down Escape\n3 key_up Escape\n6 key_down Escape\n");
    LoadListed("second");
    Frames(4);
    EXPECT_EQ(scenes->activeSceneName(), "first");
    EXPECT_FALSE(engine.quitRequested());
    Frames(4);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SceneFlowTest, EscapeInASceneFileOpenedOnItsOwnQuits) {
    Listed("1 key_down Escape\n");
    std::string error;
    // Loading by path goes round the scene list, so there is no first scene to step back to.
    ASSERT_TRUE(scenes->LoadSceneFile(Source() / "tests/game/flow/assets/scenes/second.json", error)) << error;
    Frames(3);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SceneFlowTest, TheFollowerCopiesPositionOnlyAndIdlesWithoutATarget) {
    Scene& scene = engine.scene();
    GameObject& target = scene.CreateGameObject("Target");
    GameObject& dummy = scene.CreateGameObject("Dummy");
    // The dummy's 45 degrees differ from the target's 200, so a copied rotation would show in the
    // last check.
    dummy.transform().setRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    auto& follower = dummy.AddComponent<DummyPlayerFollower>();
    Frame();
    EXPECT_TRUE(VectorNear(dummy.transform().position(), Vector3::zero()));
    follower.targetPlayer = &target.transform();
    target.transform().SetPositionAndRotation({4.0f, 1.0f, -2.0f}, Quaternion::Euler(0.0f, 200.0f, 30.0f));
    Frame();
    EXPECT_TRUE(VectorNear(dummy.transform().position(), {4.0f, 1.0f, -2.0f}));
    EXPECT_NEAR(dummy.transform().eulerAngles().y, 45.0f, 1e-3f);
}

}  // namespace
