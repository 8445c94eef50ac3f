#include "platform/render/MeshRenderer.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

namespace platform {

// A renderer switched off at first (a signal's other lamp) would send its mesh to graphics memory in the
// frame it first shows, allocating on the riding path; every renderer's mesh goes with its load instead.
void MeshRenderer::Awake() {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMeshPtr()) return;
    if (RenderWorld* world = RenderWorld::Of(*this)) world->Preload(filter->sharedMeshPtr());
}

void MeshRenderer::OnEnable() { entry_.Join(*this); }
void MeshRenderer::OnDisable() { entry_.Leave(*this); }

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows)
        .Field("lightProbes", &MeshRenderer::lightProbes)
        .Field("material", &MeshRenderer::material);
}

}  // namespace platform
