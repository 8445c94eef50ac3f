#pragma once

#include <memory>
#include <vector>

#include "platform/render/ComponentList.h"
#include "platform/render/DebugLinePool.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

class Camera;
class Component;
class Light;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class RenderTexture;
class TrailRenderer;

// What there is to draw in one engine: the active cameras, lights, render settings, renderers, particle
// systems and trails (each registers itself while active), the debug lines and the active render
// target. It knows no graphics API, so it exists in headless runs as well; a renderer reads it.
class RenderWorld final : public EngineSystem {
public:
    // The world of the engine that runs this component's scene, made on first use; nullptr when the
    // scene has no engine.
    static RenderWorld* Of(const Component& component);
    // The world of the engine whose frame is running (or the last one made); nullptr without one.
    static RenderWorld* Current();
    // The same without making one.
    static RenderWorld* Existing();

    ComponentList<Camera>& cameras() { return cameras_; }
    ComponentList<Light>& lights() { return lights_; }
    ComponentList<RenderSettings>& settings() { return settings_; }
    ComponentList<MeshRenderer>& meshRenderers() { return meshRenderers_; }
    ComponentList<ParticleSystem>& particleSystems() { return particleSystems_; }
    ComponentList<TrailRenderer>& trails() { return trails_; }
    DebugLinePool& debugLines() { return debugLines_; }

    // The camera on an object tagged "MainCamera", else the first active one; nullptr without one.
    Camera* mainCamera() const;
    // The first active directional light; nullptr without one.
    Light* sun() const;
    RenderSettings* activeSettings() const { return settings_.empty() ? nullptr : settings_.items().front(); }

    RenderTexture* activeTexture() const { return activeTexture_; }
    void setActiveTexture(RenderTexture* texture) { activeTexture_ = texture; }

    // A mesh to be sent to graphics memory before it is first drawn (a pool's cars, parked unseen), so
    // that its first appearance allocates nothing; a renderer takes the list at its next frame. Kept
    // weakly: without a renderer (headless) the list holds no mesh alive and sheds the ones gone.
    void Preload(const std::shared_ptr<Mesh>& mesh) { preloads_.push_back(mesh); }
    std::vector<std::weak_ptr<Mesh>>& preloads() { return preloads_; }

    void OnEndOfFrame(Engine& engine) override;

private:
    ComponentList<Camera> cameras_;
    ComponentList<Light> lights_;
    ComponentList<RenderSettings> settings_;
    ComponentList<MeshRenderer> meshRenderers_;
    ComponentList<ParticleSystem> particleSystems_;
    ComponentList<TrailRenderer> trails_;
    DebugLinePool debugLines_;
    RenderTexture* activeTexture_ = nullptr;
    std::vector<std::weak_ptr<Mesh>> preloads_;
};

}  // namespace platform
