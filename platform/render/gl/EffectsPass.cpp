/*
 * Draws a frame's trails, particles and debug lines through one shader program and one vertex
 * batch that is cleared and refilled for each kind. Draw runs Begin first, which sets the uniforms
 * and blend state the three steps share, and each step then sets uSoftDisc for its own shapes.
 * Lines have to come last, since they turn fog off until the next Begin. Build must have succeeded
 * beforehand, as it looks up the uniforms.
 */
#include "platform/render/gl/EffectsPass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/SceneView.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/scene/GameObject.h"

namespace platform::gl {

namespace {
constexpr std::size_t kReserveVertices = 6 * 8192;
// Sets the particle budget as well: DrawParticles stops adding at the vector's capacity, which is
// at least this.
constexpr std::size_t kReserveParticles = 8192;

BatchVertex At(Vector3 p, float u, float v, Color32 c) { return {p.x, p.y, p.z, u, v, c}; }

bool Shown(const SceneView& view, const Component& c) { return view.cullingMask.Contains(c.gameObject().layer()); }
}  // namespace

EffectsPass::EffectsPass() : batch_(kReserveVertices) { particles_.reserve(kReserveParticles); }

bool EffectsPass::Build(bool es, std::string& error) {
    if (!program_.Build("effects", {shaders::kColour, shaders::kBatchVertex},
                        {shaders::kColour, shaders::kFog, shaders::kBatchFragment}, es, error))
        return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    softDisc_ = program_.Uniform("uSoftDisc");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    fogColor_ = program_.Uniform("uFogColor");
    fog_ = program_.Uniform("uFog");
    return true;
}

void EffectsPass::Begin(const SceneView& v) {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, v.viewProjection.m);
    glUniform3f(cameraPosition_, v.position.x, v.position.y, v.position.z);
    glUniform3f(fogColor_, v.fogColor.x, v.fogColor.y, v.fogColor.z);
    glUniform3f(fog_, v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written, so overlapping translucent shapes do not hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it builds up as coverage: 0.5 drawn over an opaque 1 stays
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

int EffectsPass::Draw(const SceneView& view, RenderWorld& world) {
    Begin(view);
    DrawTrails(view, world);
    const int particles = DrawParticles(view, world);
    DrawLines(world);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return particles;
}

void EffectsPass::AddTrail(const SceneView& view, const TrailRenderer& trail) {
    const int n = trail.pointCount();
    if (n < 2) return;
    Vector3 lastSide = view.right;
    BatchVertex prevLeft{}, prevRight{};
    for (int i = 0; i < n; ++i) {
        const Vector3 p = trail.point(i).position;
        // Neighbours on both sides smooth the direction, and the ends stand in for their missing
        // neighbour: with 5 points, point 2 takes 3 minus 1 and point 0 takes 1 minus 0.
        const Vector3 along = trail.point(std::min(i + 1, n - 1)).position - trail.point(std::max(i - 1, 0)).position;
        Vector3 side = Vector3::Normalize(Vector3::Cross(along, view.position - p));
        if (side == Vector3::zero()) side = lastSide;  // a standing point keeps the last direction
        lastSide = side;
        const Vector3 half = side * (trail.WidthAt(i) * 0.5f);
        const Color32 c = trail.ColorAt(i);
        // Runs from 0 to 1 along the trail, 0.5 at point 2 of 5; n is at least 2 here, so the
        // divisor is never zero.
        const float v = float(i) / float(n - 1);
        const BatchVertex left = At(p - half, 0.0f, v, c), right = At(p + half, 1.0f, v, c);
        if (i > 0) batch_.AddQuad(prevLeft, prevRight, right, left);
        prevLeft = left;
        prevRight = right;
    }
}

void EffectsPass::DrawTrails(const SceneView& view, RenderWorld& world) {
    batch_.Clear();
    for (const TrailRenderer* t : world.trails().items())
        if (Shown(view, *t)) AddTrail(view, *t);
    glUniform1f(softDisc_, 0.0f);
    batch_.Draw(GL_TRIANGLES);
}

int EffectsPass::DrawParticles(const SceneView& view, RenderWorld& world) {
    particles_.clear();
    for (const ParticleSystem* ps : world.particleSystems().items()) {
        if (!Shown(view, *ps)) continue;
        const std::vector<Particle>& list = ps->particles();
        for (int i = 0; i < int(list.size()); ++i) {
            const float depth = Vector3::Dot(list[std::size_t(i)].position - view.position, view.forward);
            // Particles at or behind the near plane are dropped, and the capacity test keeps
            // push_back from reallocating. Past the limit, particles are left out in list order,
            // not by distance.
            if (depth > view.nearPlane && particles_.size() < particles_.capacity())
                particles_.push_back({depth, ps, i});
        }
    }
    // Blending depends on order, so the farthest go first across all systems, not system by
    // system.
    std::sort(particles_.begin(), particles_.end(),
              [](const ParticleRef& a, const ParticleRef& b) { return a.depth > b.depth; });
    batch_.Clear();
    for (const ParticleRef& r : particles_) {
        const Particle& p = r.system->particles()[std::size_t(r.index)];
        const float half = r.system->SizeOf(p) * 0.5f;
        // Written this way round so that a NaN size is skipped too.
        if (!(half > 0.0f)) continue;
        const Color32 c = r.system->ColorOf(p);
        const float cs = std::cos(p.spin) * half, sn = std::sin(p.spin) * half;
        // The two half axes are perpendicular and half long: spin 0 gives right and up, a quarter
        // turn gives up and minus right.
        const Vector3 a = view.right * cs + view.up * sn, b = view.up * cs - view.right * sn;
        batch_.AddQuad(At(p.position - a - b, 0, 0, c), At(p.position + a - b, 1, 0, c),
                       At(p.position + a + b, 1, 1, c), At(p.position - a + b, 0, 1, c));
    }
    glUniform1f(softDisc_, 1.0f);
    batch_.Draw(GL_TRIANGLES);
    return int(particles_.size());
}

void EffectsPass::DrawLines(RenderWorld& world) {
    const std::vector<DebugLine>& lines = world.debugLines().lines();
    if (lines.empty()) return;
    glUniform1f(softDisc_, 0.0f);
    glUniform3f(fog_, 0.0f, 0.0f, 0.0f);
    // Depth-tested lines go first, so the others land on top of them.
    for (const bool depthTest : {true, false}) {
        batch_.Clear();
        for (const DebugLine& l : lines)
            if (l.depthTest == depthTest) {
                batch_.Add(l.start, 0, 0, l.color);
                batch_.Add(l.end, 1, 0, l.color);
            }
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        batch_.Draw(GL_LINES);
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace platform::gl
