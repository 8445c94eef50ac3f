/*
 * Builds the shader variants for drawing meshes and issues their draws. Build compiles them once,
 * Begin picks one for the view and loads the values shared by its draws, and Draw adds the
 * material's switches and hands the run to the GpuMesh. Begin must come before Draw, which relies
 * on the program it made current and on the culling state it set.
 */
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

// The defines in taps, sunSeen and encode_ go ahead of the shader text that follows them. Uniforms
// a variant does not use get location -1, which OpenGL ignores, so Begin can set the same list for
// each variant.
bool MeshPass::BuildVariant(Variant& v, const char* taps, const char* sunSeen, bool es, std::string& error) {
    if (!v.program.Build("mesh", {shaders::kColour, shaders::kMeshVertex},
                         {taps, sunSeen, encode_, shaders::kColour, shaders::kFog, shaders::kMeshFragment}, es, error))
        return false;
    const Program& p = v.program;
    v.u.viewProjection = p.Uniform("uViewProjection");
    v.u.surface = p.Uniform("uSurface");
    v.u.sunDirection = p.Uniform("uSunDirection");
    v.u.sunColor = p.Uniform("uSunColor");
    v.u.ambientSky = p.Uniform("uAmbientSky");
    v.u.ambientGround = p.Uniform("uAmbientGround");
    v.u.ambientByNormal = p.Uniform("uAmbientByNormal");
    v.u.cameraPosition = p.Uniform("uCameraPosition");
    v.u.fogColor = p.Uniform("uFogColor");
    v.u.fog = p.Uniform("uFog");
    v.u.shadowMap = p.Uniform("uShadowMap");
    v.u.shadowMatrix = p.Uniform("uShadowMatrix");
    v.u.shadow = p.Uniform("uShadow");
    v.u.shadowReach = p.Uniform("uShadowReach");
    v.u.sunSeen = p.Uniform("uSunSeen");
    return true;
}

bool MeshPass::Build(bool es, bool software, std::string& error) {
    // Must be set before the first BuildVariant call, which reads it.
    encode_ = software ? "#define CHEAP_ENCODE\n" : "";
    const char* const none = "#define SHADOW_TAPS 0\n";
    const char* const hard = "#define SHADOW_TAPS 1\n";
    const char* const soft = software ? "#define SHADOW_TAPS 4\n" : "#define SHADOW_TAPS 9\n";
    const char* const filtered = "#define SUN_SEEN 0\n";
    const char* const write = "#define SUN_SEEN 1\n";
    const char* const read = "#define SUN_SEEN 2\n";
    seenBuilt_ = software;
    // The chain stops at the first variant that fails, leaving its error for the caller. The last
    // three are built for software only.
    return BuildVariant(variants_[0], none, filtered, es, error) &&
           BuildVariant(variants_[1], hard, filtered, es, error) &&
           BuildVariant(variants_[2], soft, filtered, es, error) &&
           (!software ||
            (BuildVariant(variants_[3], hard, write, es, error) && BuildVariant(variants_[4], soft, write, es, error) &&
             BuildVariant(variants_[5], hard, read, es, error)));
}

void MeshPass::Begin(const SceneView& v, float shadowTexel, Sun sun) {
    // Falls back to filtering in the shader when there is no shadow to look up or the other
    // variants were not built.
    if (!v.shadows || !seenBuilt_) sun = Sun::Filtered;
    const int filter = !v.shadows ? 0 : v.softShadows ? 2 : 1;
    // Filtered takes 0 to 2 and ReadSeen takes 5. WriteSeen takes 3 for hard and 4 for soft;
    // filter is at least 1 there, because a view without shadows was turned to Filtered above.
    current_ = &variants_[sun == Sun::Filtered ? filter : sun == Sun::WriteSeen ? filter + 2 : 5];
    const auto& u = current_->u;
    current_->program.Use();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, v.viewProjection.m);
    glUniform3f(u.sunDirection, v.toSun.x, v.toSun.y, v.toSun.z);
    // Without a sun its colour is black, so no stale colour from an earlier view stays in the
    // program.
    const Vector3 sunColor = v.hasSun ? v.sunColor : Vector3::zero();
    glUniform3f(u.sunColor, sunColor.x, sunColor.y, sunColor.z);
    glUniform3f(u.ambientSky, v.ambientSky.x, v.ambientSky.y, v.ambientSky.z);
    glUniform3f(u.ambientGround, v.ambientGround.x, v.ambientGround.y, v.ambientGround.z);
    glUniform3f(u.cameraPosition, v.position.x, v.position.y, v.position.z);
    glUniform3f(u.fogColor, v.fogColor.x, v.fogColor.y, v.fogColor.z);
    glUniform3f(u.fog, v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f);
    // A sampler uniform takes the number of a texture unit, not a texture name.
    glUniform1i(u.shadowMap, kShadowUnit);
    glUniform1i(u.sunSeen, kSunSeenUnit);
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, v.shadow.toMap.m);
    glUniform4f(u.shadow, v.shadows ? 1.0f : 0.0f, v.softShadows ? 1.0f : 0.0f, v.shadowStrength, shadowTexel);
    // The second and third values bound the fade: a shadow distance of 50 fades from 40 to 50.
    glUniform3f(u.shadowReach, v.shadow.texelWorld, v.shadowDistance * (1.0f - kShadowFadeShare), v.shadowDistance);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Mirrors the OpenGL state just set, so that Draw can switch culling only when a material
    // needs it.
    culling_ = true;
}

void MeshPass::Draw(const DrawItem& item, const InstanceBuffer& instances, const DrawRun& run) {
    const Material& m = *item.material;
    // Equal means the state is wrong for this material: double-sided with culling on, or
    // single-sided with it off.
    if (m.doubleSided == culling_) {
        culling_ = !m.doubleSided;
        if (culling_)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    // Read from the one item passed in, so the copies in a run must agree on these switches; what
    // differs between copies travels in the instance buffer.
    glUniform4f(current_->u.surface, m.lit ? 1.0f : 0.0f, m.emissive ? 1.0f : 0.0f, m.vertexColors ? 1.0f : 0.0f,
                item.receiveShadows ? 1.0f : 0.0f);
    glUniform1f(current_->u.ambientByNormal, item.lightProbes ? 1.0f : 0.0f);
    item.mesh->Draw(instances, run.firstInstance, run.count, item.firstIndex, item.indexCount);
}

}  // namespace platform::gl
