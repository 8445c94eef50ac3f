#pragma once

#include <string>

#include "platform/render/gl/GlApi.h"

#include "platform/render/gl/Program.h"

namespace platform::gl {

struct DrawItem;
struct SceneView;

// Meshes with their materials: lit by the sun (through its shadow map) and the ambient light, or in
// their own colour; fogged; encoded for the screen.
class MeshPass {
public:
    static constexpr GLint kShadowUnit = 1;

    bool Build(bool es, std::string& error);
    // Frame values of this view; the shadow map is bound to kShadowUnit by then.
    void Begin(const SceneView& view, float shadowTexel);
    void Draw(const DrawItem& item);

private:
    Program program_;
    struct {
        GLint model, viewProjection, normalMatrix, color, surface, sunDirection, sunColor, ambientSky, ambientGround,
            ambientByNormal, cameraPosition, fogColor, fog, shadowMap, shadowMatrix, shadow, shadowReach;
    } u_{};
    bool culling_ = true;
};

}  // namespace platform::gl
