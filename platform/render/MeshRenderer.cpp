/*
 * Joins the render world's list of mesh renderers on enable and leaves it on disable;
 * sharedMaterial is not reflected, so only code can set it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void MeshRenderer::OnEnable() { entry_.Join(*this); }
void MeshRenderer::OnDisable() { entry_.Leave(*this); }

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows)
        .Field("lightProbes", &MeshRenderer::lightProbes)
        .Field("material", &MeshRenderer::material);
}

}  // namespace platform
