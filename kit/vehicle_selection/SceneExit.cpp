/*
 * Asks the engine's SceneManager for the scene sceneName, on a key press or a call of Leave.
 */
#include "kit/vehicle_selection/SceneExit.h"

#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace Tollan {

void SceneExit::Leave() {
    platform::Engine* engine = scene().engine();
    // Without an engine or a SceneManager the request is dropped and the scene runs on.
    if (auto* scenes = engine ? engine->GetSystem<platform::SceneManager>() : nullptr) scenes->LoadScene(sceneName);
}

void SceneExit::Update() {
    if (platform::Input::GetKeyDown(key)) Leave();
}

void SceneExit::Reflect(platform::TypeBuilder<SceneExit>& t) {
    t.Field("sceneName", &SceneExit::sceneName).Field("key", &SceneExit::key).Method("Leave", &SceneExit::Leave);
}

}  // namespace Tollan
