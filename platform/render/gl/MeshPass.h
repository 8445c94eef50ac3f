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
    static constexpr GLint kSunSeenUnit = 2;

    // Where the sun's visibility comes from. A rasteriser that shades every sample of a multisampled
    // image can filter the shadow map once a pixel into an image of its own (WriteSeen, drawing the
    // opaque meshes there first) and then read one value a sample (ReadSeen).
    enum class Sun { Filtered, WriteSeen, ReadSeen };

    // On a rasteriser that shades on the CPU soft shadows take four taps of the map instead of nine, the
    // sun's visibility is offered once a pixel and the encoding for the screen is the cheap one.
    bool Build(bool es, bool software, std::string& error);
    // Frame values of this view; the shadow map is bound to kShadowUnit by then, and for ReadSeen the
    // visibility to kSunSeenUnit.
    void Begin(const SceneView& view, float shadowTexel, Sun sun = Sun::Filtered);
    // The run's copies, shaded as its first item says.
    void Draw(const DrawItem& first, const InstanceBuffer& instances, const DrawRun& run);

private:
    // One program per way of filtering the shadow map (none, hard, soft), then the visibility written
    // hard and soft, and read.
    struct Variant {
        Program program;
        struct {
            GLint viewProjection, surface, sunDirection, sunColor, ambientSky, ambientGround, ambientByNormal,
                cameraPosition, fogColor, fog, shadowMap, shadowMatrix, shadow, shadowReach, sunSeen;
        } u{};
    };
    bool BuildVariant(Variant& v, const char* taps, const char* sunSeen, bool es, std::string& error);

    Variant variants_[6];
    const char* encode_ = "";
    bool seenBuilt_ = false;
    const Variant* current_ = &variants_[0];
    bool culling_ = true;
};

}  // namespace platform::gl
