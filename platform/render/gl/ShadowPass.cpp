/*
 * Draws the depth of shadow casters, seen from the sun, into a texture that shaders compare
 * against. Build makes the texture and its framebuffer once. Each Render then picks the casters by
 * index, has draws_ sort them into runs and instance data, and issues one mesh draw for each run.
 * Build must succeed before Render is called.
 */
#include "platform/render/gl/ShadowPass.h"

#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/SceneView.h"
#include "platform/render/gl/ShaderSources.h"

namespace platform::gl {

namespace {
constexpr std::size_t kReserveCasters = 4096;
}  // namespace

ShadowPass::ShadowPass() : draws_(kReserveCasters) { casters_.reserve(kReserveCasters); }

bool ShadowPass::Build(bool es, int unit, int resolution, std::string& error) {
    resolution_ = resolution;
    if (!program_.Build("shadow", {shaders::kDepthVertex}, {shaders::kDepthFragment}, es, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    glGenTextures(1, &texture_);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution_, resolution_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of the comparison: each tap already blends four texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes lookups return the result of a comparison, as sampler2DShadow needs. With 0.4 stored,
    // a point at depth 0.3 passes and counts as lit, while one at 0.6 fails.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Back to unit 0, so that later texture binds do not push the shadow map off its own unit.
    glActiveTexture(GL_TEXTURE0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour writes and reads are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the graphics driver refused the shadow map";
    return complete;
}

ShadowPass::~ShadowPass() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

int ShadowPass::Render(const SceneView& view, const std::vector<DrawItem>& items, bool group) {
    casters_.clear();
    if (!view.shadows) {
        // Prepared even with no casters, because drawCalls() counts the runs held in draws_.
        draws_.Prepare(items, casters_, InstancedDraws::Grouping::None);
        return 0;
    }
    for (int i = 0; i < int(items.size()); ++i) {
        const DrawItem& item = items[std::size_t(i)];
        if (item.castShadows && view.shadow.MayCast(item.boundsMin, item.boundsMax)) casters_.push_back(i);
    }
    draws_.Prepare(items, casters_, group ? InstancedDraws::Grouping::ByMesh : InstancedDraws::Grouping::None);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    // Both the scissor test and the depth mask also limit glClear, so they are set before it.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast (flat cards, open meshes); the slope offset keeps lit faces off their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, view.shadow.viewProjection.m);
    for (const DrawRun& run : draws_.runs()) {
        // Two steps of indexing: run.start is a place in casters_, which holds a place in items.
        // With casters_ at 2, 5, 7, a run starting at 1 takes its mesh and index range from
        // items[5].
        const DrawItem& item = items[std::size_t(casters_[std::size_t(run.start)])];
        item.mesh->Draw(draws_.instances(), run.firstInstance, run.count, item.firstIndex, item.indexCount);
    }
    // Left on, the offset would shift the depth of filled triangles in later passes. The shadow
    // framebuffer and viewport stay set, so the next pass must set its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return int(casters_.size());
}

}  // namespace platform::gl
