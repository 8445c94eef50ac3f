#pragma once

#include <string>

#include "platform/render/gl/GlApi.h"

#include "platform/render/gl/Program.h"

namespace platform::gl {

class InstanceBuffer;
struct DrawItem;
struct DrawRun;
struct SceneView;

// Meshes with their materials: lit by the sun (through its shadow map) and the ambient light, or in
// their own colour; fogged; encoded for the screen.
class MeshPass {
public:
    static constexpr GLint kShadowUnit = 1;

    bool Build(bool es, std::string& error);
    // Soft shadows from four taps of the map instead of nine.
    void setCheapShadowFilter(bool cheap) { cheapShadows_ = cheap; }
    // Frame values of this view; the shadow map is bound to kShadowUnit by then.
    void Begin(const SceneView& view, float shadowTexel);
    // The run's copies, shaded as its first item says.
    void Draw(const DrawItem& first, const InstanceBuffer& instances, const DrawRun& run);

private:
    Program program_;
    struct {
        GLint viewProjection, surface, sunDirection, sunColor, ambientSky, ambientGround, ambientByNormal,
            cameraPosition, fogColor, fog, shadowMap, shadowMatrix, shadow, shadowReach;
    } u_{};
    bool culling_ = true;
    bool cheapShadows_ = false;
};

}  // namespace platform::gl
