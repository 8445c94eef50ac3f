/*
 * Turns a fresh Escape press, seen after the frame's updates, into a load of the first listed
 * scene or a quit.
 */
#include "game/flow/EscapeKey.h"

#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

void EscapeKey::OnAfterUpdate(platform::Engine& engine) {
    // A press during a pending scene change is dropped, so it cannot ask for a second load.
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape) || engine.sceneChangePending()) return;
    auto* scenes = engine.GetSystem<platform::SceneManager>();
    if (!scenes || scenes->sceneList().empty()) {
        engine.Quit();
        return;
    }
    const std::string& first = scenes->sceneList().entries().front().name;
    const std::string& active = scenes->activeSceneName();
    if (active == first || !scenes->sceneList().Find(active))
        engine.Quit();
    else
        scenes->LoadScene(first);
}
