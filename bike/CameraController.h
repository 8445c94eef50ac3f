#pragma once

#include <string>
#include <vector>

#include "platform/core/KeyCode.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class CameraNoise;
class Transform;
class VirtualCamera;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

class KestrelBikeController;
class UiButton_Kstl;

// The chase camera rig of one bike: one of its virtual cameras is active at a time, cycled with a key
// or an on-screen button. The bike's speed shakes the active camera above a threshold and widens the
// field of view toward maxFOV at the bike's top speed. At creation the rig leaves its parent and
// takes the bike's name.
class CameraController : public platform::Behaviour {
public:
    std::vector<platform::VirtualCamera*> cameras;
    KestrelBikeController* bikeController = nullptr;
    float speedThresholdForShake = 50.0f;
    float shakeAmplitude = 1.2f;
    float shakeFrequency = 2.0f;
    platform::KeyCode switchCameraKey = platform::KeyCode::C;
    UiButton_Kstl* switchCameraButton = nullptr;
    float minFOV = 60.0f;
    float maxFOV = 80.0f;
    float FOV_smoother = 5.0f;

    // Every camera follows followTarget and looks at lookAtTarget (a crash points them at the rider).
    void SetCameratarget(platform::Transform* followTarget, platform::Transform* lookAtTarget);
    // Every camera gets back the targets it had at start-up.
    void resetCameratarget();
    // Renames the rig's object "CameraController_" and its bike's name without a leading "Kstl".
    void NameAfterBike();

    int currentCamera() const { return currentCameraIndex; }
    bool shaking() const { return isShaking; }
    float smoothedFieldOfView() const { return smoothFOV; }

    void Awake() override;
    // Points the gamepad's camera button at this rig's key, so a rig bound to another key switches by pad too.
    void OnEnable() override;
    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<CameraController>& t);

private:
    void SwitchCamera();
    void UpdateShake(float bikeSpeed);
    void StopShake();
    void UpdateFOV(float bikeSpeed);
    static std::string RemovePrefix(const std::string& originalName, const std::string& prefix);

    bool SwitchRequested();
    platform::VirtualCamera* Current() const;
    platform::CameraNoise* NoiseOf(std::size_t index) const;
    float MaxSpeed() const;

    std::vector<platform::CameraNoise*> cameraNoise;
    int currentCameraIndex = 0;
    bool isShaking = false;
    std::vector<platform::Transform*> initialCameraFollowTargets;
    std::vector<platform::Transform*> initialCameraLookAtTargets;
    float smoothFOV = 60.0f;
    // The button last looked at (compared only) and its press count then.
    const UiButton_Kstl* seenButton_ = nullptr;
    int seenPresses_ = 0;
};

}  // namespace Kestrel
