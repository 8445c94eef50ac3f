#include "platform/render/Light.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void Light::OnEnable() { entry_.Join(*this); }
void Light::OnDisable() { entry_.Leave(*this); }

void Light::Reflect(TypeBuilder<Light>& t) {
    // Not "type": in a file that key names the component's registered type.
    t.Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

}  // namespace platform
