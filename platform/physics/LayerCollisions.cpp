/*
 * Hands the ignored layer pairs to the physics world in Awake, so a pair added to the list
 * afterwards does not reach the world from here.
 */
#include "platform/physics/LayerCollisions.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

void LayerPair::Reflect(TypeBuilder<LayerPair>& t) { t.Field("a", &LayerPair::a).Field("b", &LayerPair::b); }

void LayerCollisions::Awake() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*this))
        for (const LayerPair& pair : ignore) world->IgnoreLayerCollision(pair.a, pair.b);
}

void LayerCollisions::Reflect(TypeBuilder<LayerCollisions>& t) { t.Field("ignore", &LayerCollisions::ignore); }

}  // namespace platform
