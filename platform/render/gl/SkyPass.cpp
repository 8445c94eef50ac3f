#include "platform/render/gl/SkyPass.h"

#include "platform/render/gl/SceneView.h"
#include "platform/render/gl/ShaderSources.h"

namespace platform::gl {

bool SkyPass::Build(bool es, bool software, std::string& error) {
    if (!program_.Build("sky", {shaders::kSkyVertex},
                        {software ? "#define CHEAP_ENCODE\n" : "", shaders::kColour, shaders::kSkyFragment}, es, error))
        return false;
    inverse_ = program_.Uniform("uInverseViewProjection");
    top_ = program_.Uniform("uTop");
    horizon_ = program_.Uniform("uHorizon");
    ground_ = program_.Uniform("uGround");
    glGenVertexArrays(1, &vao_);  // a draw needs one bound, though the triangle comes from the vertex ids
    return true;
}

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(const SceneView& v) {
    const Matrix4x4 turnedOnly = v.projection * Matrix4x4::View(Vector3::zero(), v.rotation);
    const Matrix4x4 inverse = turnedOnly.inverse();
    program_.Use();
    glUniformMatrix4fv(inverse_, 1, GL_FALSE, inverse.m);
    glUniform3f(top_, v.skyTop.x, v.skyTop.y, v.skyTop.z);
    glUniform3f(horizon_, v.skyHorizon.x, v.skyHorizon.y, v.skyHorizon.z);
    glUniform3f(ground_, v.skyGround.x, v.skyGround.y, v.skyGround.z);
    // At the far plane, where the depth buffer is still clear: only the pixels no mesh covers.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace platform::gl
