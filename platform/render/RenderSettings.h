#pragma once

#include "platform/core/Color32.h"
#include "platform/render/RenderWorldEntry.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// The air of a scene: the sky gradient, the ambient light, the distance fog and how far sun shadows
// reach. The first active one counts; without one the defaults below apply.
class RenderSettings final : public Behaviour {
public:
    // Straight up, and at the horizon; below the horizon the sky fades to the ground colour.
    Color32 skyTopColor{74, 136, 214, 255};
    Color32 skyHorizonColor{196, 220, 238, 255};
    Color32 skyGroundColor{150, 160, 166, 255};
    // Light from every direction: the sky colour on faces turned up, the ground colour on faces turned
    // down, blended between.
    Color32 ambientSkyColor{156, 186, 222, 255};
    Color32 ambientGroundColor{120, 112, 104, 255};
    float ambientIntensity = 1.0f;
    bool fog = true;
    // Of the horizon, so that far objects fade into the sky.
    Color32 fogColor{196, 220, 238, 255};
    float fogStartDistance = 80.0f;
    float fogEndDistance = 400.0f;
    // Metres from the camera within which the sun casts shadows.
    float shadowDistance = 80.0f;

    static void Reflect(TypeBuilder<RenderSettings>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorldEntry<RenderSettings, &RenderWorld::settings> entry_;
};

}  // namespace platform
