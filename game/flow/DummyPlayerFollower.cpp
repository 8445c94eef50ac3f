/*
 * Copies the target's position onto its own object in each Update, and does nothing while no
 * target is set.
 */
#include "game/flow/DummyPlayerFollower.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"

void DummyPlayerFollower::Update() {
    if (targetPlayer) transform().setPosition(targetPlayer->position());
}

void DummyPlayerFollower::Reflect(platform::TypeBuilder<DummyPlayerFollower>& t) {
    t.Field("targetPlayer", &DummyPlayerFollower::targetPlayer);
}
