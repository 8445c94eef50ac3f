/*
 * Finds the render world of an engine and picks the camera and the sun that count in it. Of and
 * Current make the world on demand; Existing only looks, so a destructor can ask without bringing
 * one into being. At the end of a frame the debug lines age and expired preloads go.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

RenderWorld* RenderWorld::Of(const Component& component) {
    if (!component.attached()) return nullptr;
    Engine* engine = component.scene().engine();
    return engine ? &engine->GetOrAddSystem<RenderWorld>() : nullptr;
}

RenderWorld* RenderWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetOrAddSystem<RenderWorld>() : nullptr;
}

RenderWorld* RenderWorld::Existing() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<RenderWorld>() : nullptr;
}

Camera* RenderWorld::mainCamera() const {
    // The first tagged camera in list order wins when several carry the tag.
    for (Camera* c : cameras_.items())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.items().front();
}

Light* RenderWorld::sun() const {
    for (Light* l : lights_.items())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void RenderWorld::OnEndOfFrame(Engine&) {
    debugLines_.Age(Time::deltaTime());
    std::erase_if(preloads_, [](const std::weak_ptr<Mesh>& mesh) { return mesh.expired(); });
}

}  // namespace platform
