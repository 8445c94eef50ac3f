#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/EngineSystem.h"

namespace platform {

class CameraDirector;
class Component;
class VirtualCamera;

// The virtual cameras and directors of one engine. After the late step it moves every candidate
// camera (follow, aim, noise), then has every director show the live one. Cameras and directors join
// while they are active and enabled.
class VirtualCameraSystem final : public EngineSystem {
public:
    // Room for this many of each before a list grows: joining never allocates in a normal scene.
    static constexpr std::size_t kReserved = 64;

    VirtualCameraSystem();

    // The system of the engine that runs this component's scene, made on first use; nullptr when the
    // scene has no engine.
    static VirtualCameraSystem* Of(const Component& component);

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraDirector& director);
    void Remove(CameraDirector& director);
    // A stamp later than every one handed out before.
    std::uint64_t NextStamp() { return ++stamps_; }

    // The candidate of highest priority, the latest stamp among equals; nullptr without candidates.
    VirtualCamera* Live() const;
    const std::vector<VirtualCamera*>& candidates() const { return cameras_; }

    void OnLateUpdate(Engine& engine) override;

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraDirector*> directors_;
    std::uint64_t stamps_ = 0;
};

}  // namespace platform
