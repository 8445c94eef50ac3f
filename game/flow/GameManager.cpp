/*
 * Puts the stored character into the scene and gets it going again after a crash. Start reads the
 * index, draws a start point and calls SpawnPlayer, which creates the object and connects it to
 * the buttons, the cameras and the traffic. The same player object is used from then on: the
 * respawn methods move its root, ResetPlayer re-enables its bike, and each ends by passing the
 * root to the traffic again. If nothing could be spawned, an error is logged and those methods
 * return early.
 */
#include "game/flow/GameManager.h"

#include <cstdio>

#include "bike/BikeInputProvider.h"
#include "bike/CameraController.h"
#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "bike/UiButton_Kstl.h"
#include "game/flow/CameraController.h"
#include "game/flow/StoredCharacter.h"
#include "game/flow/TimeScaleGuard.h"
#include "game/flow/TrafficPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/data/Quoted.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Log = platform::Log;

void GameManager::Awake() { TimeScaleGuard::Apply(); }

void GameManager::Start() {
    selectedCharacterIndex = StoredCharacter::Read();
    if (spawnPoints.empty()) {
        Log::Error("GameManager has no spawn points: no player is spawned.");
        return;
    }
    // Drawn from the global random source, which ReplayPlayer seeds for a replay, so an extra draw
    // ahead of this one can change the start point a recorded ride gets.
    initialSpawnPoint = spawnPoints[std::size_t(platform::Random::Global().Range(int(spawnPoints.size())))];
    SpawnPlayer();
    // Reached even when SpawnPlayer gave up; the respawn methods check currentPlayer and
    // ResetPlayer checks ragdollActivator for that case.
    if (respawnToStartButton) respawnToStartButton->SetActive(true);
    if (resetButton) resetButton->SetActive(true);
}

void GameManager::SpawnPlayer() {
    if (characters.empty()) {
        Log::Error("GameManager has no character templates: no player is spawned.");
        return;
    }
    // The stored index need not fit this scene's list, so it is brought into range before the
    // lookup; characterIndex returns the adjusted value.
    selectedCharacterIndex = StoredCharacter::InRange(selectedCharacterIndex, characters.size());
    const platform::ObjectTemplate* tpl = characters[std::size_t(selectedCharacterIndex)];
    if (!tpl || !initialSpawnPoint) {
        Log::Error("GameManager's character template or spawn point is missing: no player is spawned.");
        return;
    }
    const platform::Vector3 position = initialSpawnPoint->position();
    const platform::Quaternion rotation = initialSpawnPoint->rotation();
    currentPlayer = &scene().Instantiate(*tpl, position, rotation);
    Log::InfoF("Player %s spawned at (%.2f, %.2f, %.2f).", platform::Quoted(currentPlayer->name()).c_str(),
               double(position.x), double(position.y), double(position.z));
    // May stay null: the player is still wired and can ride, but ResetPlayer then refuses with a
    // warning.
    ragdollActivator = currentPlayer->GetComponent<Kestrel::RagdollActivator>();
    if (!ragdollActivator) Log::Error("RagdollActivator script not found on the player prefab.");
    WirePlayer();
    UpdateTrafficComponentPlayer(&currentPlayer->transform());
}

void GameManager::WirePlayer() {
    if (auto* input = currentPlayer->GetComponent<Kestrel::BikeInputProvider>()) {
        // The six driving buttons are assigned even when null, so a field left unset here clears
        // whatever the template carried.
        input->AccelerateButton = accelerateButton;
        input->ReverseButton = reverseButton;
        input->HandBrakeButton = handBrakeButton;
        input->SteeringLeftButton = steeringLeftButton;
        input->SteeringRightButton = steeringRightButton;
        input->WheelieButton = wheelieButton;
    }
    // No main camera is a scene fault; it is skipped as a camera without the orbit component is.
    if (platform::Camera* main = platform::Camera::main())
        if (auto* orbit = main->gameObject().GetComponent<CameraController>())
            orbit->player = &currentPlayer->transform();
    // The chase camera rig is reached through the bike's own references, not the main camera. Its
    // button is replaced only if the scene supplies one; otherwise the rig keeps what it has.
    if (auto* bike = currentPlayer->GetComponent<Kestrel::KestrelBikeController>())
        if (Kestrel::CameraController* rig = bike->bikeReferences.cameraController; rig && switchCameraButton)
            rig->switchCameraButton = switchCameraButton;
}

void GameManager::Update() {
    // Refreshed in each Update, so the last position is that of the latest frame, not of a
    // checkpoint further back.
    if (currentPlayer) lastKnownPosition = currentPlayer->transform().position();
}

void GameManager::UpdateTrafficComponentPlayer(platform::Transform* newPlayer) {
    if (!TrafficPlayer::Set(scene(), newPlayer)) Log::Error("TrafficComponent not found in the scene.");
}

void GameManager::RespawnToStart() {
    if (!currentPlayer || spawnPoints.empty()) return;
    platform::Transform* point = spawnPoints[std::size_t(platform::Random::Global().Range(int(spawnPoints.size())))];
    if (!point) return;
    platform::Transform& root = currentPlayer->transform();
    root.setPosition(point->position());
    root.setRotation(point->rotation());
    const platform::Vector3 p = point->position();
    Log::InfoF("Player respawned at random start position: (%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    UpdateTrafficComponentPlayer(&root);
}

void GameManager::RespawnToLastPosition() {
    if (!currentPlayer) return;
    platform::Transform& root = currentPlayer->transform();
    root.setPosition(lastKnownPosition);
    // Identity drops tilt and heading alike, so the player faces the same world direction
    // whichever way it was going.
    root.setRotation(platform::Quaternion::identity());
    Log::Info("Player respawned at last known position.");
    UpdateTrafficComponentPlayer(&root);
}

void GameManager::ResetPlayer() {
    // A null activator covers both no player and a player without the component. Past this check
    // currentPlayer is set, because SpawnPlayer takes the activator from it.
    if (!ragdollActivator || !ragdollActivator->IsRagdollActive()) {
        Log::Warning("Cannot reset player: Ragdoll not active or missing reference.");
        return;
    }
    ragdollActivator->ReEnableBike();
    Log::Info("Player reset: ragdolls removed, bike re-enabled.");
    UpdateTrafficComponentPlayer(&currentPlayer->transform());
}

void GameManager::Reflect(platform::TypeBuilder<GameManager>& t) {
    t.Field("characters", &GameManager::characters)
        .Field("spawnPoints", &GameManager::spawnPoints)
        .State("selectedCharacterIndex", &GameManager::selectedCharacterIndex)
        .State("currentPlayer", &GameManager::currentPlayer)
        .State("ragdollActivator", &GameManager::ragdollActivator)
        .State("lastKnownPosition", &GameManager::lastKnownPosition)
        .Field("accelerateButton", &GameManager::accelerateButton)
        .Field("reverseButton", &GameManager::reverseButton)
        .Field("handBrakeButton", &GameManager::handBrakeButton)
        .Field("steeringLeftButton", &GameManager::steeringLeftButton)
        .Field("steeringRightButton", &GameManager::steeringRightButton)
        .Field("wheelieButton", &GameManager::wheelieButton)
        .Field("respawnToStartButton", &GameManager::respawnToStartButton)
        .Field("resetButton", &GameManager::resetButton)
        .Field("switchCameraButton", &GameManager::switchCameraButton)
        .Method("RespawnToStart", &GameManager::RespawnToStart)
        .Method("RespawnToLastPosition", &GameManager::RespawnToLastPosition)
        .Method("ResetPlayer", &GameManager::ResetPlayer);
}
