#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"

#include "platform/render/gl/InstancedDraws.h"
#include "platform/render/gl/Program.h"

namespace platform::gl {

struct DrawItem;
struct SceneView;

// The sun's shadow map: the depth, seen from the sun, of every caster near the view. It stays bound
// to its texture unit, cleared to "nothing in the way" while there are no shadows.
class ShadowPass {
public:
    static constexpr int kResolution = 2048;

    ShadowPass();
    bool Build(bool es, int unit, int resolution, std::string& error);
    ~ShadowPass();
    // Draws the casters among items, copies of one mesh in one call unless told not to group them;
    // returns how many were drawn.
    int Render(const SceneView& view, const std::vector<DrawItem>& items, bool group);
    // Calls the last Render made.
    int drawCalls() const { return int(draws_.runs().size()); }
    int resolution() const { return resolution_; }
    float texel() const { return 1.0f / float(resolution_); }

private:
    Program program_;
    GLint viewProjection_ = -1;
    int resolution_ = kResolution;
    std::vector<int> casters_;
    InstancedDraws draws_;
    GLuint texture_ = 0, framebuffer_ = 0;
};

}  // namespace platform::gl
