/*
 * Registers the material's fields with the reflection system, each under a key equal to its
 * member's name, so a renamed key would no longer match existing files.
 */
#include "platform/render/Material.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("lit", &Material::lit)
        .Field("transparent", &Material::transparent)
        .Field("vertexColors", &Material::vertexColors)
        .Field("emissive", &Material::emissive)
        .Field("doubleSided", &Material::doubleSided);
}

}  // namespace platform
