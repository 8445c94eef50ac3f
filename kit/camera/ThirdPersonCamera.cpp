/*
 * Orbits a camera around a target and switches between a main and a body camera. Update turns
 * touch and scroll input into two angles and a distance, and LateUpdate places the active camera
 * from them. Both cameras share these values, and SwitchCamera decides which transform they drive.
 */
#include "kit/camera/ThirdPersonCamera.h"

#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Tollan {

namespace Input = platform::Input;
namespace Mathf = platform::Mathf;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

// Play begins in the main view, whatever the flag held before.
void ThirdPersonCamera::Start() {
    isBodyCamActive = false;
    camTransform = mainCamera ? &mainCamera->transform() : nullptr;
    SwitchCamera();
}

void ThirdPersonCamera::ToggleCamera() {
    isBodyCamActive = !isBodyCamActive;
    SwitchCamera();
}

// Brings the scene in line with isBodyCamActive, so it must follow each change of that flag. If
// the chosen camera is unset, camTransform becomes null and LateUpdate does nothing.
void ThirdPersonCamera::SwitchCamera() {
    if (mainCamera) mainCamera->gameObject().SetActive(!isBodyCamActive);
    if (Rider) Rider->SetActive(!isBodyCamActive);
    if (bodyCam) bodyCam->gameObject().SetActive(isBodyCamActive);
    platform::Camera* active = isBodyCamActive ? bodyCam : mainCamera;
    camTransform = active ? &active->transform() : nullptr;
    if (canvas) canvas->worldCamera = active;
}

// Gates rotation only; zooming ignores this flag.
void ThirdPersonCamera::SetTouchingPanel(bool touching) { isTouchingPanel = touching; }

void ThirdPersonCamera::Update() {
    HandleRotation();
    HandleZoom();
}

void ThirdPersonCamera::HandleRotation() {
    if (!isTouchingPanel || Input::touchCount() < 1) return;
    const platform::Touch touch = Input::GetTouch(0);
    if (touch.phase != platform::TouchPhase::Moved) return;
    currentX += touch.deltaPosition.x * mouseSens;
    // Subtracted, so dragging up lowers the camera. Pitch is limited to the active view's range,
    // while yaw runs on without limit.
    currentY -= touch.deltaPosition.y * mouseSens;
    if (isBodyCamActive)
        currentY = Mathf::Clamp(currentY, bodyCamMinYAngle, bodyCamMaxYAngle);
    else
        currentY = Mathf::Clamp(currentY, minYAngle, maxYAngle);
}

void ThirdPersonCamera::HandleZoom() {
    const float wheel = Input::GetAxis(Input::kScrollWheelAxis);
    // A positive scroll value brings the camera closer.
    if (wheel != 0) distance = Mathf::Clamp(distance - wheel * zoomSensitivity, minDistance, maxDistance);
    if (Input::touchCount() != 2) return;
    const platform::Touch a = Input::GetTouch(0);
    const platform::Touch b = Input::GetTouch(1);
    // Subtracting each finger's delta recovers its earlier position, so no pinch state is stored.
    // Fingers going from 200 to 260 apart give -60, which shortens the distance.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    distance = Mathf::Clamp(distance + (before - now) * zoomSensitivity * kPinchScale, minDistance, maxDistance);
}

void ThirdPersonCamera::LateUpdate() {
    if (!lookAt || !camTransform) return;
    const Quaternion orbit = Quaternion::Euler(currentY, currentX, 0);
    const Vector3 centre = lookAt->position();
    // With pitch 30, yaw 0 and distance 5, the camera sits 2.5 above the target and about 4.33
    // behind it. The position must be set before LookAt, which takes its direction from it.
    camTransform->setPosition(centre + orbit * Vector3{0, 0, -distance});
    camTransform->LookAt(centre);
}

// Start resets only isBodyCamActive and camTransform; the angles and the touch flag begin with
// whatever they already hold.
void ThirdPersonCamera::Reflect(platform::TypeBuilder<ThirdPersonCamera>& t) {
    using C = ThirdPersonCamera;
    t.Field("minYAngle", &C::minYAngle)
        .Field("maxYAngle", &C::maxYAngle)
        .Field("lookAt", &C::lookAt)
        .Field("mainCamera", &C::mainCamera)
        .Field("bodyCam", &C::bodyCam)
        .Field("Rider", &C::Rider)
        .Field("canvas", &C::canvas)
        .State("camTransform", &C::camTransform)
        .Field("distance", &C::distance)
        .Field("minDistance", &C::minDistance)
        .Field("maxDistance", &C::maxDistance)
        .State("currentX", &C::currentX)
        .State("currentY", &C::currentY)
        .Field("mouseSens", &C::mouseSens)
        .Field("zoomSensitivity", &C::zoomSensitivity)
        .Field("bodyCamMinYAngle", &C::bodyCamMinYAngle)
        .Field("bodyCamMaxYAngle", &C::bodyCamMaxYAngle)
        .State("isTouchingPanel", &C::isTouchingPanel)
        .State("isBodyCamActive", &C::isBodyCamActive)
        .Method("ToggleCamera", &C::ToggleCamera)
        .Method("SetTouchingPanel", &C::SetTouchingPanel);
}

}  // namespace Tollan
