#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"

#include "platform/render/gl/Program.h"
#include "platform/render/gl/StreamBatch.h"

namespace platform {
class ParticleSystem;
class RenderWorld;
class TrailRenderer;
}  // namespace platform

namespace platform::gl {

struct SceneView;

// What is rebuilt each frame after the meshes: trails as ribbons turned toward the camera, particles
// as soft camera-facing discs (far to near), and the debug lines.
class EffectsPass {
public:
    EffectsPass();
    bool Build(bool es, std::string& error);
    // Returns the number of particles drawn.
    int Draw(const SceneView& view, RenderWorld& world);

private:
    struct ParticleRef {
        float depth;
        const ParticleSystem* system;
        int index;
    };
    void Begin(const SceneView& view);
    void DrawTrails(const SceneView& view, RenderWorld& world);
    void AddTrail(const SceneView& view, const TrailRenderer& trail);
    int DrawParticles(const SceneView& view, RenderWorld& world);
    void DrawLines(RenderWorld& world);

    Program program_;
    GLint viewProjection_ = -1, softDisc_ = -1, cameraPosition_ = -1, fogColor_ = -1, fog_ = -1;
    StreamBatch batch_;
    std::vector<ParticleRef> particles_;
};

}  // namespace platform::gl
