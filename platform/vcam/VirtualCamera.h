#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/vcam/CameraPose.h"
#include "platform/vcam/LensSettings.h"
#include "platform/vcam/VirtualCameraAim.h"
#include "platform/vcam/VirtualCameraBody.h"

namespace platform {

template <typename T> class TypeBuilder;
class CameraNoise;
class Transform;
class VirtualCameraSystem;

// A camera placement that a CameraDirector can show. While its object is active and it is enabled it
// is a candidate; the directors show the candidate of highest priority, and among equals the one that
// became a candidate last. Each late step it follows its follow target, turns toward its look-at
// target and adds the noise of a CameraNoise on its object. Without a follow target it stays where its
// transform is; without a look-at target it keeps its transform's rotation.
class VirtualCamera final : public Behaviour {
public:
    int priority = 10;
    Transform* follow = nullptr;
    Transform* lookAt = nullptr;
    VirtualCameraBody body;
    VirtualCameraAim aim;
    LensSettings lens;

    // Its noise channel: the CameraNoise on its object, nullptr without one.
    CameraNoise* noise() const;
    // Makes it the most recent candidate of its priority, as if it had just been switched on.
    void Prioritize();
    // What it offers as of the last late step, noise and lens included.
    const CameraPose& pose() const { return pose_; }
    bool isCandidate() const { return system_ != nullptr; }
    std::uint64_t activationStamp() const { return stamp_; }

    // The late step: follow, aim and noise, dt seconds after the last one.
    void UpdatePose(float dt);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<VirtualCamera>& t);

private:
    friend class VirtualCameraSystem;
    Quaternion BindingRotation();
    Vector3 Follow(Vector3 current, float dt);
    Quaternion Aim(Vector3 position, Quaternion current, float dt) const;
    void AddNoise(float dt);
    void WarnOnce(const char* what);

    VirtualCameraSystem* system_ = nullptr;
    std::uint64_t stamp_ = 0;
    CameraPose pose_;
    Quaternion lastHeading_{};
    // False until the first late step after becoming a candidate: that one places it without damping.
    bool placed_ = false;
    bool warned_ = false;
};

}  // namespace platform
