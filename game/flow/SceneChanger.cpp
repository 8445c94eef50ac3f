/*
 * Hands a scene's name on to the engine's SceneManager, which does the loading.
 */
#include "game/flow/SceneChanger.h"

#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void SceneChanger::ChangeScene(const std::string& sceneName) {
    platform::Engine* engine = scene().engine();
    auto* scenes = engine ? engine->GetSystem<platform::SceneManager>() : nullptr;
    // Reached both without an engine and with one that has no SceneManager; the call then ends
    // with the error alone.
    if (!scenes) {
        platform::Log::Error("SceneChanger: no scenes can be loaded here.");
        return;
    }
    scenes->LoadScene(sceneName);
}

void SceneChanger::Reflect(platform::TypeBuilder<SceneChanger>& t) {
    t.Method("ChangeScene", &SceneChanger::ChangeScene);
}
