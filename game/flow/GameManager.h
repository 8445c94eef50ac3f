#pragma once

#include <vector>

#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
class ObjectTemplate;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform
namespace Kestrel {
class RagdollActivator;
class UiButton_Kstl;
}  // namespace Kestrel

// Brings the stored character into the ride scene at a random start point and wires it to the scene:
// the six driving buttons, the orbit camera, the traffic. Keeps its last position each frame and
// offers respawn at a start point, respawn at the last position and reset after a crash.
class GameManager final : public platform::Behaviour {
public:
    std::vector<const platform::ObjectTemplate*> characters;
    std::vector<platform::Transform*> spawnPoints;
    Kestrel::UiButton_Kstl* accelerateButton = nullptr;
    Kestrel::UiButton_Kstl* reverseButton = nullptr;
    Kestrel::UiButton_Kstl* handBrakeButton = nullptr;
    Kestrel::UiButton_Kstl* steeringLeftButton = nullptr;
    Kestrel::UiButton_Kstl* steeringRightButton = nullptr;
    Kestrel::UiButton_Kstl* wheelieButton = nullptr;
    platform::GameObject* respawnToStartButton = nullptr;
    platform::GameObject* resetButton = nullptr;
    // The scene's camera button, handed to the spawned bike's chase camera rig.
    Kestrel::UiButton_Kstl* switchCameraButton = nullptr;

    void RespawnToStart();
    void RespawnToLastPosition();
    void ResetPlayer();

    platform::GameObject* player() const { return currentPlayer; }
    Kestrel::RagdollActivator* playerRagdoll() const { return ragdollActivator; }
    int characterIndex() const { return selectedCharacterIndex; }
    platform::Vector3 lastPosition() const { return lastKnownPosition; }
    // The start point of the first spawn; nullptr before it.
    platform::Transform* spawnPoint() const { return initialSpawnPoint; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<GameManager>& t);

private:
    void SpawnPlayer();
    void WirePlayer();
    void UpdateTrafficComponentPlayer(platform::Transform* newPlayer);

    int selectedCharacterIndex = 0;
    platform::GameObject* currentPlayer = nullptr;
    Kestrel::RagdollActivator* ragdollActivator = nullptr;
    platform::Vector3 lastKnownPosition;
    platform::Transform* initialSpawnPoint = nullptr;
};
