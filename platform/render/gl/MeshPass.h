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

    // Cheap shadows take four taps of the map for soft ones instead of nine.
    bool Build(bool es, bool cheapShadows, std::string& error);
    // Frame values of this view; the shadow map is bound to kShadowUnit by then.
    void Begin(const SceneView& view, float shadowTexel);
    // The run's copies, shaded as its first item says.
    void Draw(const DrawItem& first, const InstanceBuffer& instances, const DrawRun& run);

private:
    // One program per way of filtering the shadow map: none, hard, soft.
    struct Variant {
        Program program;
        struct {
            GLint viewProjection, surface, sunDirection, sunColor, ambientSky, ambientGround, ambientByNormal,
                cameraPosition, fogColor, fog, shadowMap, shadowMatrix, shadow, shadowReach;
        } u{};
    };
    Variant variants_[3];
    const Variant* current_ = &variants_[0];
    bool culling_ = true;
};

}  // namespace platform::gl
