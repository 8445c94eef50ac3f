/*
 * Polls two keys each frame, one to reload the scene and one to set a crashed bike upright. Update
 * looks up the bike's components before it reads the keys, so Recover works on the parts of the
 * current bike.
 */
#include "kit/inputs/KeyBoardShortCuts.h"

#include "kit/bike_physics/CrashController.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/rider/RagdollManager.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Tollan {

using platform::Quaternion;
using platform::Vector3;
using platform::Input::GetKeyDown;

void KeyBoardShortCuts::Start() {
    platform::Input::setCursorLocked(false);
    const platform::Engine* engine = scene().engine();
    const platform::SceneManager* scenes = engine ? engine->GetSystem<platform::SceneManager>() : nullptr;
    // With no SceneManager the scene's own name is kept, though the restart key then does nothing.
    sceneName = scenes ? scenes->activeSceneName() : scene().name();
}

void KeyBoardShortCuts::FindBikeParts() {
    // A non-null crashScript marks the lookup as done; clearing it makes a changed bike be
    // searched again.
    if (foundOn_ != currentBike) crashScript = nullptr;
    if (!currentBike || crashScript) return;
    platform::Input::setCursorLocked(true);
    const platform::GameObject& bike = currentBike->gameObject();
    bikeRB = bike.GetComponent<platform::Rigidbody>();
    rbController = bike.GetComponent<RB_Controller>();
    ragdollManager = bike.GetComponentInChildren<RagdollManager>();
    crashScript = bike.GetComponent<CrashController>();
    foundOn_ = currentBike;
}

void KeyBoardShortCuts::Update() {
    FindBikeParts();
    if (GetKeyDown(kRestartKey)) {
        platform::Engine* engine = scene().engine();
        if (auto* scenes = engine ? engine->GetSystem<platform::SceneManager>() : nullptr) scenes->LoadScene(sceneName);
    }
    if (GetKeyDown(kRecoverKey) && rbController && rbController->isCrashed) Recover();
}

void KeyBoardShortCuts::Recover() {
    // rbController keeps its old value when currentBike is emptied, so Update's test alone does
    // not cover this.
    if (!currentBike) return;
    platform::Transform& bike = *currentBike;
    Vector3 reference = bike.position();
    if (ragdollManager) {
        if (bikeRB) bikeRB->setVelocity(Vector3::zero());
        if (crashScript) crashScript->rbSpeed = crashScript->lateRbSpeed = 0;
        reference = ragdollManager->transform().position();
    }
    // With the ragdoll at (4, 0.5, 7) the bike goes to (4, 1.5, 7), wherever it slid itself.
    bike.setPosition(reference + Vector3{0, 1, 0});
    // Keeps only the heading; pitch and roll go to 0, which stands the bike up.
    bike.setRotation(Quaternion::Euler(0, bike.eulerAngles().y, 0));
    if (bikeRB) {
        bikeRB->setVelocity(Vector3::zero());
        bikeRB->setAngularVelocity(Vector3::zero());
    }
    if (ragdollManager) ragdollManager->resetRider = true;
    // Closes the gate in Update, so F does nothing more until the next crash.
    rbController->isCrashed = false;
}

void KeyBoardShortCuts::Reflect(platform::TypeBuilder<KeyBoardShortCuts>& t) {
    using K = KeyBoardShortCuts;
    t.Field("currentBike", &K::currentBike)
        .State("sceneName", &K::sceneName)
        .State("bikeRB", &K::bikeRB)
        .State("crashScript", &K::crashScript)
        .State("rbController", &K::rbController)
        .State("ragdollManager", &K::ragdollManager);
}

}  // namespace Tollan
