#pragma once

#include <string>

#include "platform/core/KeyCode.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Rigidbody;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class CrashController;
class RagdollManager;
class RB_Controller;

// Two desktop keys for the kit bike currentBike: R restarts the scene at any time; F, only while the
// bike is crashed, stands it back on its wheels, 1 m above the rider (or itself), on its old heading
// and at rest, and asks the rider to leave the ragdoll.
class KeyBoardShortCuts : public platform::Behaviour {
public:
    static constexpr platform::KeyCode kRestartKey = platform::KeyCode::R;
    static constexpr platform::KeyCode kRecoverKey = platform::KeyCode::F;

    platform::Transform* currentBike = nullptr;

    const std::string& restartScene() const { return sceneName; }

    static void Reflect(platform::TypeBuilder<KeyBoardShortCuts>& t);

    void Start() override;
    void Update() override;

private:
    void FindBikeParts();
    void Recover();

    std::string sceneName;
    platform::Rigidbody* bikeRB = nullptr;
    CrashController* crashScript = nullptr;
    RB_Controller* rbController = nullptr;
    RagdollManager* ragdollManager = nullptr;
    // The bike the parts were found on: a new currentBike is looked up afresh.
    const platform::Transform* foundOn_ = nullptr;
};

}  // namespace Tollan
