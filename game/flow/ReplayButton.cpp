/*
 * Links a menu button to the engine's ReplayPlayer, looked up through the scene on each use. Start
 * checks once for a recorded ride and switches the object off without one.
 */
#include "game/flow/ReplayButton.h"

#include "game/flow/ReplayPlayer.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
ReplayPlayer* PlayerOf(platform::Scene& scene) {
    platform::Engine* engine = scene.engine();
    return engine ? engine->GetSystem<ReplayPlayer>() : nullptr;
}
}  // namespace

void ReplayButton::Start() {
    const ReplayPlayer* player = PlayerOf(scene());
    if (!player || player->lastRide().empty()) gameObject().SetActive(false);
}

void ReplayButton::PlayLast() {
    ReplayPlayer* player = PlayerOf(scene());
    if (!player) {
        platform::Log::Error("ReplayButton: this run cannot play replays.");
        return;
    }
    // The engine is not null here, since PlayerOf found the player through it. The result is
    // dropped because ReplayPlayer logs its own failures.
    player->PlayLast(*scene().engine());
}

void ReplayButton::Reflect(platform::TypeBuilder<ReplayButton>& t) { t.Method("PlayLast", &ReplayButton::PlayLast); }
