/*
 * Keeps one virtual camera of the rig active and drives its shake and field of view from the
 * bike's speed. Start records each camera's noise and original targets in lists that share the
 * index of cameras, and the other methods look them up by that index. Update handles a switch
 * first, so shake and zoom already go to the new camera in the same frame. SetCameratarget and
 * resetCameratarget redirect the cameras and restore them from Start's record.
 */
#include "bike/CameraController.h"

#include "bike/KestrelBikeController.h"
#include "bike/UiButton_Kstl.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/VirtualCamera.h"

namespace Kestrel {

namespace Mathf = platform::Mathf;
using platform::CameraNoise;
using platform::Transform;
using platform::VirtualCamera;

// A name shorter than the prefix simply fails to match and comes back unchanged; "KstlRoad" with
// the prefix "Kstl" becomes "Road".
std::string CameraController::RemovePrefix(const std::string& originalName, const std::string& prefix) {
    if (originalName.compare(0, prefix.size(), prefix) == 0) return originalName.substr(prefix.size());
    return originalName;
}

void CameraController::NameAfterBike() {
    if (bikeController)
        gameObject().setName("CameraController_" + RemovePrefix(bikeController->gameObject().name(), "Kstl"));
}

void CameraController::Awake() {
    transform().SetParent(nullptr, true);
    // Easing begins at 60 whatever minFOV is, so a rig with another minFOV glides there over the
    // first frames.
    smoothFOV = 60.0f;
    NameAfterBike();
}

void CameraController::OnEnable() {
    platform::GamepadBindings pad = platform::Input::gamepadBindings();
    // Changes one entry of the bindings just read and writes them all back, which keeps the other
    // buttons. If several rigs are enabled, the last one sets the key.
    pad.switchCamera = switchCameraKey;
    platform::Input::setGamepadBindings(pad);
}

void CameraController::Start() {
    const std::size_t n = cameras.size();
    // Null cameras keep their slots in these lists, so index i means the same camera everywhere.
    cameraNoise.assign(n, nullptr);
    initialCameraFollowTargets.assign(n, nullptr);
    initialCameraLookAtTargets.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        VirtualCamera* camera = cameras[i];
        if (!camera) continue;
        camera->gameObject().SetActive(int(i) == currentCameraIndex);
        cameraNoise[i] = camera->noise();
        initialCameraFollowTargets[i] = camera->follow;
        initialCameraLookAtTargets[i] = camera->lookAt;
    }
    seenButton_ = switchCameraButton;
    // Takes the current count as the baseline, so presses made before Start do not switch the
    // camera.
    seenPresses_ = switchCameraButton ? switchCameraButton->pressCount() : 0;
}

void CameraController::Update() {
    // A rig without cameras has nothing to switch, shake or widen.
    if (cameras.empty() || !bikeController) return;
    if (SwitchRequested()) SwitchCamera();
    const float bikeSpeed = bikeController->localBikeVelocity().magnitude();
    if (bikeSpeed > speedThresholdForShake && bikeController->isActiveAndEnabled())
        UpdateShake(bikeSpeed);
    else if (isShaking)
        StopShake();
    UpdateFOV(bikeSpeed);
}

// Compares press counts rather than a held state, so a press between two frames is not lost;
// several presses in one frame still give one switch.
bool CameraController::SwitchRequested() {
    bool requested = platform::Input::GetKeyDown(switchCameraKey);
    const int presses = switchCameraButton ? switchCameraButton->pressCount() : 0;
    // A button given since the last look counts its presses from now on.
    if (switchCameraButton == seenButton_) requested = requested || presses != seenPresses_;
    seenButton_ = switchCameraButton;
    seenPresses_ = presses;
    return requested;
}

VirtualCamera* CameraController::Current() const {
    // A negative index turns into a huge unsigned value and fails the bounds check, giving null.
    const std::size_t i = std::size_t(currentCameraIndex);
    return i < cameras.size() ? cameras[i] : nullptr;
}

CameraNoise* CameraController::NoiseOf(std::size_t index) const {
    return index < cameraNoise.size() ? cameraNoise[index] : nullptr;
}

float CameraController::MaxSpeed() const { return bikeController->bikeSettings.maxSpeed; }

void CameraController::SwitchCamera() {
    if (VirtualCamera* camera = Current()) camera->gameObject().SetActive(false);
    // Wraps around: with three cameras, index 2 goes to 0. The list must not be empty, which
    // Update checks before calling.
    currentCameraIndex = int((std::size_t(currentCameraIndex) + 1) % cameras.size());
    if (VirtualCamera* camera = Current()) camera->gameObject().SetActive(true);
    StopShake();
}

void CameraController::UpdateShake(float bikeSpeed) {
    // Set even when the active camera has no noise, so that Update still calls StopShake once the
    // bike slows down.
    isShaking = true;
    CameraNoise* noise = NoiseOf(std::size_t(currentCameraIndex));
    if (!noise) return;
    const float maxSpeed = MaxSpeed();
    // Equal limits would divide by zero. With a threshold of 50 and a top speed of 100, a speed of
    // 75 gives t = 0.5, so the default gains become 0.6 and 1.0.
    const float t = speedThresholdForShake == maxSpeed
                        ? 0.0f
                        : Mathf::Clamp01((bikeSpeed - speedThresholdForShake) / (maxSpeed - speedThresholdForShake));
    noise->amplitudeGain = t * shakeAmplitude;
    noise->frequencyGain = t * shakeFrequency;
}

void CameraController::StopShake() {
    isShaking = false;
    // Clears every camera's gains and not just the active one's, so a camera switched away from
    // does not come back shaking.
    for (CameraNoise* noise : cameraNoise) {
        if (!noise) continue;
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
    }
}

void CameraController::UpdateFOV(float bikeSpeed) {
    const float maxSpeed = MaxSpeed();
    const float s = maxSpeed == 0.0f ? 0.0f : Mathf::Clamp01(bikeSpeed / maxSpeed);
    // With the defaults, half the top speed aims at 70; from 60, a frame of 0.02 seconds covers a
    // tenth of the gap and gives 61.
    const float target = minFOV + s * (maxFOV - minFOV);
    const float k = Mathf::Clamp01(platform::Time::deltaTime() * FOV_smoother);
    smoothFOV = smoothFOV + (target - smoothFOV) * k;
    // One smoothed value serves all cameras, so a switch does not make the zoom jump.
    if (VirtualCamera* camera = Current()) camera->lens.fieldOfView = smoothFOV;
}

void CameraController::SetCameratarget(Transform* followTarget, Transform* lookAtTarget) {
    // Inactive cameras are redirected too, so switching while the targets are replaced keeps the
    // same subject.
    for (VirtualCamera* camera : cameras) {
        if (!camera) continue;
        camera->lookAt = lookAtTarget;
        camera->follow = followTarget;
    }
    StopShake();
}

void CameraController::resetCameratarget() {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        VirtualCamera* camera = cameras[i];
        if (!camera) continue;
        // Cameras beyond the recorded lists get null targets, which includes every camera if this
        // runs before Start.
        camera->follow = i < initialCameraFollowTargets.size() ? initialCameraFollowTargets[i] : nullptr;
        camera->lookAt = i < initialCameraLookAtTargets.size() ? initialCameraLookAtTargets[i] : nullptr;
    }
    StopShake();
}

void CameraController::Reflect(platform::TypeBuilder<CameraController>& t) {
    using C = CameraController;
    // The last seen button and its press count are not registered; Start reads them afresh.
    t.Field("cameras", &C::cameras)
        .Required("bikeController", &C::bikeController)
        .Field("speedThresholdForShake", &C::speedThresholdForShake)
        .Field("shakeAmplitude", &C::shakeAmplitude)
        .Field("shakeFrequency", &C::shakeFrequency)
        .Field("switchCameraKey", &C::switchCameraKey)
        .Field("switchCameraButton", &C::switchCameraButton)
        .Field("minFOV", &C::minFOV)
        .Field("maxFOV", &C::maxFOV)
        .Field("FOV_smoother", &C::FOV_smoother)
        .State("cameraNoise", &C::cameraNoise)
        .State("currentCameraIndex", &C::currentCameraIndex)
        .State("isShaking", &C::isShaking)
        .State("initialCameraFollowTargets", &C::initialCameraFollowTargets)
        .State("initialCameraLookAtTargets", &C::initialCameraLookAtTargets)
        .State("smoothFOV", &C::smoothFOV)
        .Method("resetCameratarget", &C::resetCameratarget);
}

}  // namespace Kestrel
