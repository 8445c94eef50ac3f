#include "platform/render/RenderComponents.h"

#include "platform/render/ParticleSystem.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void RenderComponents::Register(TypeRegistry& registry) {
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace platform
