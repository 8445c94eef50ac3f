/*
 * Looks up the renderer among the current engine's systems without ever adding one.
 */
#include "platform/render/RenderBackend.h"

#include "platform/scene/Engine.h"

namespace platform {

RenderBackend* RenderBackend::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<RenderBackend>() : nullptr;
}

}  // namespace platform
