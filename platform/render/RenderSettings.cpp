/*
 * Keeps the settings in the render world's list while they are active and lists their fields for
 * reflection. The entry remembers the world it joined, so disabling leaves that same one.
 */
#include "platform/render/RenderSettings.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

// RenderWorld::activeSettings takes the front of the list, so joining does not by itself put these
// settings to use.
void RenderSettings::OnEnable() { entry_.Join(*this); }
void RenderSettings::OnDisable() { entry_.Leave(*this); }

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("skyGroundColor", &RenderSettings::skyGroundColor)
        .Field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .Field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("shadowDistance", &RenderSettings::shadowDistance);
}

}  // namespace platform
