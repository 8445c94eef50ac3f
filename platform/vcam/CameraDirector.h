#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/vcam/CameraBlend.h"
#include "platform/vcam/CameraPose.h"

namespace platform {

template <typename T> class TypeBuilder;
class VirtualCamera;
class VirtualCameraSystem;

// Put on the main camera: after each late step it places its object where the live virtual camera
// is (the candidate of highest priority, then the latest) and gives the Camera on its object that
// camera's field of view.
// When the live camera changes it blends from what it showed to the new one over defaultBlend
// seconds, eased at both ends. With no candidate it leaves its object alone.
class CameraDirector final : public Behaviour {
public:
    // Seconds; 0 cuts straight to the new camera.
    float defaultBlend = 0.5f;

    VirtualCamera* liveCamera() const { return live_; }
    // The field of view shown since the last late step, in degrees.
    float fieldOfView() const { return shown_.fieldOfView; }
    bool isBlending() const { return blend_.active(); }
    float blendProgress() const { return blend_.progress(); }

    // Shows top (the system's pick, nullptr for none), dt seconds after the last call.
    void Show(VirtualCamera* top, float dt);
    // camera stops being a candidate; the director keeps showing where it was until the next pick.
    void Forget(const VirtualCamera& camera);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<CameraDirector>& t);

private:
    void Apply(const CameraPose& pose);

    VirtualCameraSystem* system_ = nullptr;
    VirtualCamera* live_ = nullptr;
    CameraBlend blend_;
    CameraPose shown_;
    bool hasShown_ = false;
};

}  // namespace platform
