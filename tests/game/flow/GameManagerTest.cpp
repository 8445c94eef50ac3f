// The ride scene's spawner: which character comes, where, what it is wired to, and the three
// operations of the HUD's buttons, with the faults a scene can bring.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bike/BikeInputProvider.h"
#include "bike/CameraController.h"
#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "bike/UiButton_Kstl.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneRestart.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/FunctionTemplate.h"
#include "platform/scene/GameObject.h"
#include "tests/core/CoreExpect.h"
#include "tests/game/flow/FlowScenario.h"

namespace {

using namespace platform;
using pelmora_test::VectorNear;

// Stands in for the traffic simulation: all the game may rely on is its type name and its player.
class FakeTraffic final : public Behaviour {
public:
    // Tests read this to see whom the game named as the player, and set it to null to catch the
    // next time it is told.
    Transform* player = nullptr;
    static void Reflect(TypeBuilder<FakeTraffic>& t) { t.Field("player", &FakeTraffic::player); }
};

// These texts are matched against the captured log. If the game's wording changes they must change
// too, or the checks for a count of 0 would pass without proving anything.
constexpr const char* kOutOfRange = "Selected character index is out of range. Defaulting to index 0.";
constexpr const char* kNoTraffic = "TrafficComponent not found in the scene.";
constexpr const char* kResetRefused = "Cannot reset player: Ragdoll not active or missing reference.";

class GameManagerTest : public FlowScenario {
protected:
    // The systems are added on the first call only, so a test may call this again to load the
    // scene afresh, but controls given on a later call are ignored. The edit runs before anything
    // wakes, and the frame afterwards lets the manager spawn its player. The returned manager
    // belongs to the scene just loaded, so take the new reference after each call.
    GameManager& Ride(const SceneManager::BeforeAwake& edit = {}, const std::string& controls = "") {
        if (!scenes) Systems(controls);
        LoadFile("spawn", edit);
        Frame();
        return *engine.scene().FindFirstObjectOfType<GameManager>();
    }
    GameObject& Hud(const char* child) { return *engine.scene().Find(std::string("DrivingHud/") + child); }
    Kestrel::UiButton_Kstl* HudButton(const char* child) { return Hud(child).GetComponent<Kestrel::UiButton_Kstl>(); }
    // For use inside an edit, where the scene is handed over before it has woken.
    static GameManager& ManagerOf(Scene& scene) { return *scene.FindFirstObjectOfType<GameManager>(true); }
    std::vector<Transform*> Starts() {
        std::vector<Transform*> out;
        for (const char* n : {"A", "B", "C", "D"})
            out.push_back(&engine.scene().Find(std::string("SpawnPoints/") + n)->transform());
        return out;
    }
};

TEST_F(GameManagerTest, TheStoredCharacterSpawnsAtAStartPointWiredToTheScene) {
    struct Row {
        const char* what;
        int stored;  // -2: nothing stored
        const char* name;
        int errors;
    };
    // The list holds three characters, so 3 and -1 lie just outside its two ends; both give the
    // first character and one error.
    const Row rows[] = {
        {"nothing stored", -2, "KstlSport", 0}, {"the dirt bike", 1, "KstlDirt", 0},
        {"the cruiser", 2, "KstlCruiser", 0},   {"one past the list", 3, "KstlSport", 1},
        {"below the list", -1, "KstlSport", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Log::ClearCaptured();
        if (r.stored != -2)
            Store(r.stored);
        else
            PersistentSettings::Instance().DeleteKey("SelectedCharacter");
        GameManager& gm = Ride();
        GameObject* player = gm.player();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->name(), r.name);
        EXPECT_EQ(Count(kOutOfRange, LogLevel::Error), r.errors);
        // The spawn scene has no traffic, so this error comes once per load in each row, apart
        // from the errors the row itself expects.
        EXPECT_EQ(Count(kNoTraffic, LogLevel::Error), 1);
        // The start point is picked at random, so any of the four is accepted.
        bool atAStart = false;
        for (Transform* s : Starts()) atAStart = atAStart || VectorNear(s->position(), gm.spawnPoint()->position());
        EXPECT_TRUE(atAStart);
        auto* input = player->GetComponent<Kestrel::BikeInputProvider>();
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->AccelerateButton, HudButton("AccelerateButton"));
        EXPECT_EQ(input->ReverseButton, HudButton("ReverseButton"));
        EXPECT_EQ(input->HandBrakeButton, HudButton("HandBrakeButton"));
        EXPECT_EQ(input->SteeringLeftButton, HudButton("SteeringLeftButton"));
        EXPECT_EQ(input->SteeringRightButton, HudButton("SteeringRightButton"));
        EXPECT_EQ(input->WheelieButton, HudButton("WheelieButton"));
        auto* orbit = engine.scene().Find("Main Camera")->GetComponent<CameraController>();
        EXPECT_EQ(orbit->player, &player->transform());
        auto* bike = player->GetComponent<Kestrel::KestrelBikeController>();
        // The bike's own camera controller gets the HUD's camera button, while the one on the
        // scene's Main Camera is given the player to follow.
        EXPECT_EQ(bike->bikeReferences.cameraController->switchCameraButton, HudButton("CameraButton"));
        EXPECT_TRUE(Hud("RespawnButton").activeSelf()) << "shown once the player is there";
        EXPECT_TRUE(Hud("ResetButton").activeSelf());
    }
}

TEST_F(GameManagerTest, TheGasButtonOfTheSceneDrivesTheSpawnedBike) {
    GameManager& gm = Ride({}, "30 pointer_down AccelerateButton\n");
    // The script never lifts the pointer, so the gas stays held. The speed is reached only if the
    // press passes from the HUD's button through the input provider to the bike.
    Seconds(3.0f);
    auto* bike = gm.player()->GetComponent<Kestrel::KestrelBikeController>();
    EXPECT_GT(bike->localBikeVelocity().z, 10.0f);
}

TEST_F(GameManagerTest, TheTimeScaleGuardResetsOnlyAStoppedClock) {
    for (const float scale : {0.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        Log::ClearCaptured();
        // Set before the scene loads, so that the manager meets this scale when it starts.
        Time::setTimeScale(scale);
        Ride();
        EXPECT_FLOAT_EQ(Time::timeScale(), scale == 0.0f ? 1.0f : scale);
        EXPECT_EQ(Count("Time.timeScale is 0. Resetting to 1.", LogLevel::Warning), scale == 0.0f ? 1 : 0);
    }
    Time::setTimeScale(1.0f);
}

TEST_F(GameManagerTest, WithOneStartPointEverySpawnAndRespawnUsesIt) {
    // The list is cut to one point before the manager wakes, so the first spawn already has no
    // other choice.
    GameManager& gm = Ride([](Scene& s) {
        GameManager& m = ManagerOf(s);
        m.spawnPoints = {&s.Find("SpawnPoints/B")->transform()};
    });
    Transform& root = gm.player()->transform();
    // A frame of physics has run since the spawn, so the bike may have moved a little and the
    // tolerance is wide. The check after each respawn below has no frame in between and is strict.
    EXPECT_TRUE(VectorNear(root.position(), {30.0f, 0.2f, 0.0f}, 0.05f));
    // Four rounds make a lucky pass unlikely: a random pick among all four points would hit B each
    // time with a chance of 1 in 256.
    for (int i = 0; i < 4; ++i) {
        // Moved away first, so that standing on the point again can only be the respawn's work.
        root.setPosition({5.0f, 3.0f, 5.0f});
        gm.RespawnToStart();
        EXPECT_TRUE(VectorNear(root.position(), {30.0f, 0.2f, 0.0f}));
        EXPECT_TRUE(VectorNear(root.forward(), Vector3::right(), 1e-4f));
        Frame();
    }
    EXPECT_EQ(Count("Player respawned at random start position: (30.00, 0.20, 0.00)", LogLevel::Info), 4);
    // One spawn and four respawns make five.
    EXPECT_EQ(Count(kNoTraffic, LogLevel::Error), 5) << "the spawn and each respawn look for traffic";
}

TEST_F(GameManagerTest, RespawnAtTheLastPositionStandsThePlayerUprightFacingForwardWhereTheLastFrameLeftIt) {
    GameManager& gm = Ride({}, "0 key_down W\n40 key_down D\n");
    Seconds(2.0f);
    Transform& root = gm.player()->transform();
    // Copied by value, because the manager's own last position changes with later frames.
    const Vector3 lastFrame = gm.lastPosition();
    EXPECT_LT(Vector3::Distance(lastFrame, root.position()), 0.5f) << "at most a frame behind the riding bike";
    // Tilted about all three axes, so the upright, forward stance checked below must come from the
    // respawn.
    root.setRotation(Quaternion::Euler(20.0f, 130.0f, 40.0f));
    // The jump to a start point must not overwrite the last position. No frame may run before the
    // next respawn, or the start point would become the last position.
    gm.RespawnToStart();
    EXPECT_TRUE(VectorNear(gm.lastPosition(), lastFrame)) << "kept until the next frame";
    gm.RespawnToLastPosition();
    EXPECT_TRUE(VectorNear(root.position(), lastFrame));
    EXPECT_TRUE(VectorNear(root.forward(), Vector3::forward(), 1e-5f));
    EXPECT_TRUE(VectorNear(root.up(), Vector3::up(), 1e-5f));
    EXPECT_EQ(Count("Player respawned at last known position.", LogLevel::Info), 1);
}

TEST_F(GameManagerTest, ResetEndsACrashAndOnlyACrash) {
    GameManager& gm = Ride();
    Seconds(0.5f);
    const Vector3 before = gm.player()->transform().position();
    gm.ResetPlayer();
    EXPECT_EQ(Count(kResetRefused, LogLevel::Warning), 1) << "riding: nothing to reset";
    // No frame has run since the position was noted, so any difference would come from the refused
    // reset.
    EXPECT_TRUE(VectorNear(gm.player()->transform().position(), before));
    EXPECT_TRUE(gm.player()->activeSelf());

    gm.playerRagdoll()->ForceActivateRagdoll();
    // The crash needs a frame to take effect before its state is asked.
    Frame();
    ASSERT_TRUE(gm.playerRagdoll()->IsRagdollActive());
    EXPECT_FALSE(gm.player()->activeSelf());
    gm.ResetPlayer();
    EXPECT_EQ(Count("Player reset: ragdolls removed, bike re-enabled.", LogLevel::Info), 1);
    EXPECT_FALSE(gm.playerRagdoll()->IsRagdollActive());
    EXPECT_TRUE(gm.player()->activeSelf());
    // Still the one warning from the refused call above; a reset that works adds none.
    EXPECT_EQ(Count(kResetRefused, LogLevel::Warning), 1);
}

TEST_F(GameManagerTest, ACharacterWithoutCrashOrInputComponentsStillSpawnsAndResetOnlyWarns) {
    // The manager keeps only the address of this template, so it is a local of the test and
    // outlives the ride.
    const FunctionTemplate bare(
        "Bare", [](Scene& s, Transform* parent) -> GameObject& { return s.CreateGameObject("Bare", parent); });
    GameManager& gm = Ride([&](Scene& s) { ManagerOf(s).characters = {&bare}; });
    ASSERT_NE(gm.player(), nullptr);
    EXPECT_EQ(gm.player()->name(), "Bare");
    EXPECT_EQ(Count("RagdollActivator script not found on the player prefab.", LogLevel::Error), 1);
    // The bare object has no ragdoll, so the reset takes the same refusing path as for a player
    // who has not crashed.
    gm.ResetPlayer();
    EXPECT_EQ(Count(kResetRefused, LogLevel::Warning), 1);
    EXPECT_EQ(Count("RagdollActivator script not found", LogLevel::Error), 1) << "once, at the spawn";
}

TEST_F(GameManagerTest, TheTrafficIsToldThePlayerAtEverySpawnRespawnAndReset) {
    // Registered before the ride starts, so that the type has its name by the time the game looks
    // for traffic.
    TypeRegistry::Global().Register<FakeTraffic>("Test.TrafficComponent");
    FakeTraffic* traffic = nullptr;
    GameManager& gm = Ride([&](Scene& s) { traffic = &s.CreateGameObject("Traffic").AddComponent<FakeTraffic>(); });
    EXPECT_EQ(traffic->player, &gm.player()->transform());
    // Cleared before each operation, so the pointer can be back only if that very operation set
    // it.
    traffic->player = nullptr;
    gm.RespawnToStart();
    EXPECT_EQ(traffic->player, &gm.player()->transform());
    traffic->player = nullptr;
    gm.RespawnToLastPosition();
    EXPECT_EQ(traffic->player, &gm.player()->transform());
    gm.playerRagdoll()->ForceActivateRagdoll();
    Frame();
    // Cleared after the crash and its frame, so that only the reset can fill it. The crash is
    // needed because a reset without one is refused.
    traffic->player = nullptr;
    gm.ResetPlayer();
    EXPECT_EQ(traffic->player, &gm.player()->transform());
    EXPECT_EQ(Count(kNoTraffic), 0);
}

TEST_F(GameManagerTest, WithoutTemplatesOrStartPointsNothingSpawnsAndTheButtonsDoNothing) {
    struct Row {
        const char* what;
        bool noCharacters;
        const char* error;
    };
    const Row rows[] = {
        {"no characters", true, "GameManager has no character templates: no player is spawned."},
        {"no start points", false, "GameManager has no spawn points: no player is spawned."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Log::ClearCaptured();
        GameManager& gm = Ride([&](Scene& s) {
            GameManager& m = ManagerOf(s);
            if (r.noCharacters)
                m.characters.clear();
            else
                m.spawnPoints.clear();
        });
        EXPECT_EQ(gm.player(), nullptr);
        EXPECT_EQ(Count(r.error, LogLevel::Error), 1);
        // All three operations must cope with a null player. The respawns stay silent and the
        // reset gives its usual warning, which is why that count is 1.
        gm.RespawnToStart();
        gm.RespawnToLastPosition();
        gm.ResetPlayer();
        // The manager's work in each frame must also manage without a player.
        Frames(3);
        EXPECT_EQ(Count("Player respawned"), 0);
        EXPECT_EQ(Count(kResetRefused, LogLevel::Warning), 1);
        // An empty list has no valid index at all, yet it must be reported as missing templates
        // and not as a bad choice.
        EXPECT_EQ(Count(kOutOfRange), 0);
    }
}

TEST_F(GameManagerTest, RestartingTheRideSpawnsAFreshPlayerAndDiscardsTheOld) {
    GameManager& gm = Ride();
    Seconds(0.5f);
    // Counted after the spawn, so the player and whatever came with it are part of the number.
    const std::size_t objects = engine.scene().objects().size();
    const GameObject* first = gm.player();
    engine.scene().FindFirstObjectOfType<SceneRestart>()->RestartScene();
    // The restart replaces the scene during these frames. From here on gm belongs to the old
    // scene, so the manager is looked up again.
    Frames(2);
    GameManager* again = engine.scene().FindFirstObjectOfType<GameManager>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->player(), nullptr);
    // An equal total shows that nothing of the old scene stayed behind and nothing was spawned
    // twice.
    EXPECT_EQ(engine.scene().objects().size(), objects);
    int players = 0;
    for (const auto& o : engine.scene().objects()) players += o->GetComponent<Kestrel::KestrelBikeController>() ? 1 : 0;
    EXPECT_EQ(players, 1) << "the old player went with its scene";
    (void)first;
}

}  // namespace
