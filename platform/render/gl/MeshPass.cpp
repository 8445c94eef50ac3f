#include "platform/render/gl/MeshPass.h"

#include "platform/render/Material.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/DrawRun.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/SceneView.h"
#include "platform/render/gl/ShaderSources.h"

namespace platform::gl {

namespace {
// Shadows fade out over the last fifth of their reach instead of ending in a line.
constexpr float kShadowFadeShare = 0.2f;
}  // namespace

bool MeshPass::Build(bool es, std::string& error) {
    if (!program_.Build("mesh", {shaders::kColour, shaders::kMeshVertex},
                        {shaders::kColour, shaders::kFog, shaders::kMeshFragment}, es, error))
        return false;
    const Program& p = program_;
    u_.viewProjection = p.Uniform("uViewProjection");
    u_.surface = p.Uniform("uSurface");
    u_.sunDirection = p.Uniform("uSunDirection");
    u_.sunColor = p.Uniform("uSunColor");
    u_.ambientSky = p.Uniform("uAmbientSky");
    u_.ambientGround = p.Uniform("uAmbientGround");
    u_.ambientByNormal = p.Uniform("uAmbientByNormal");
    u_.cameraPosition = p.Uniform("uCameraPosition");
    u_.fogColor = p.Uniform("uFogColor");
    u_.fog = p.Uniform("uFog");
    u_.shadowMap = p.Uniform("uShadowMap");
    u_.shadowMatrix = p.Uniform("uShadowMatrix");
    u_.shadow = p.Uniform("uShadow");
    u_.shadowReach = p.Uniform("uShadowReach");
    return true;
}

void MeshPass::Begin(const SceneView& v, float shadowTexel) {
    program_.Use();
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, v.viewProjection.m);
    glUniform3f(u_.sunDirection, v.toSun.x, v.toSun.y, v.toSun.z);
    const Vector3 sun = v.hasSun ? v.sunColor : Vector3::zero();
    glUniform3f(u_.sunColor, sun.x, sun.y, sun.z);
    glUniform3f(u_.ambientSky, v.ambientSky.x, v.ambientSky.y, v.ambientSky.z);
    glUniform3f(u_.ambientGround, v.ambientGround.x, v.ambientGround.y, v.ambientGround.z);
    glUniform3f(u_.cameraPosition, v.position.x, v.position.y, v.position.z);
    glUniform3f(u_.fogColor, v.fogColor.x, v.fogColor.y, v.fogColor.z);
    glUniform3f(u_.fog, v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f);
    glUniform1i(u_.shadowMap, kShadowUnit);
    glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, v.shadow.toMap.m);
    const float filter = v.softShadows ? (cheapShadows_ ? 2.0f : 1.0f) : 0.0f;
    glUniform4f(u_.shadow, v.shadows ? 1.0f : 0.0f, filter, v.shadowStrength, shadowTexel);
    glUniform3f(u_.shadowReach, v.shadow.texelWorld, v.shadowDistance * (1.0f - kShadowFadeShare), v.shadowDistance);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    culling_ = true;
}

void MeshPass::Draw(const DrawItem& item, const InstanceBuffer& instances, const DrawRun& run) {
    const Material& m = *item.material;
    if (m.doubleSided == culling_) {
        culling_ = !m.doubleSided;
        if (culling_)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    glUniform4f(u_.surface, m.lit ? 1.0f : 0.0f, m.emissive ? 1.0f : 0.0f, m.vertexColors ? 1.0f : 0.0f,
                item.receiveShadows ? 1.0f : 0.0f);
    glUniform1f(u_.ambientByNormal, item.lightProbes ? 1.0f : 0.0f);
    item.mesh->Draw(instances, run.firstInstance, run.count, item.firstIndex, item.indexCount);
}

}  // namespace platform::gl
