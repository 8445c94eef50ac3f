/*
 * Makes an ad network only when the engine's lookup finds none to return.
 */
#include "platform/services/AdNetwork.h"

#include "platform/scene/Engine.h"

namespace platform {

AdNetwork& AdNetwork::Of(Engine& engine) {
    if (AdNetwork* network = engine.GetSystem<AdNetwork>()) return *network;
    return engine.AddSystem(MakeAdNetwork());
}

}  // namespace platform
