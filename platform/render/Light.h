#pragma once

#include "platform/core/Color32.h"
#include "platform/render/LightShadows.h"
#include "platform/render/LightType.h"
#include "platform/render/RenderWorldEntry.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// The sun: light of one colour along the object's forward axis. The first active directional light
// lights the scene and casts its shadows.
class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color32 color{255, 244, 229, 255};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    // 0 leaves shadowed places as lit as the rest, 1 takes all of this light away from them.
    float shadowStrength = 1.0f;

    static void Reflect(TypeBuilder<Light>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorldEntry<Light, &RenderWorld::lights> entry_;
};

}  // namespace platform
