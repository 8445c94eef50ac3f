/*
 * Asks the engine's SceneManager to reload the active scene, so no scene name is needed here.
 */
#include "game/flow/SceneRestart.h"

#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void SceneRestart::RestartScene() {
    platform::Engine* engine = scene().engine();
    auto* scenes = engine ? engine->GetSystem<platform::SceneManager>() : nullptr;
    // A missing engine and a missing SceneManager end the same way: one error and no reload.
    if (!scenes) {
        platform::Log::Error("SceneRestart: no scene can be reloaded here.");
        return;
    }
    scenes->ReloadActiveScene();
}

void SceneRestart::Reflect(platform::TypeBuilder<SceneRestart>& t) {
    t.Method("RestartScene", &SceneRestart::RestartScene);
}
