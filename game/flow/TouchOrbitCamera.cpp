/*
 * Each LateUpdate turns touches into yaw, pitch and a target distance, eases the real distance
 * towards that target, then places the camera on the orbit and aims it at the pivot. Without a
 * player it returns first, so touches have no effect either. Pinches change only the target, which
 * Start must first set from the distance field.
 */
#include "game/flow/TouchOrbitCamera.h"

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace Mathf = platform::Mathf;
namespace Input = platform::Input;
using platform::Quaternion;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

// Left at 0, the target would draw the camera into the pivot.
void TouchOrbitCamera::Start() { targetDistance = distance; }

void TouchOrbitCamera::LateUpdate() {
    if (!player) return;
    const Vector3 pivot = player->position() + offset;
    HandleRotationAndZoom();
    // At speed 5 a 1/60 s frame closes about 8% of the gap; a 0.5 s frame gives 2.5, clamped to 1
    // so the camera lands on the target instead of overshooting.
    const float k = Mathf::Clamp01(platform::Time::deltaTime() * zoomLerpSpeed);
    distance = distance + (targetDistance - distance) * k;
    const Quaternion orbit = Quaternion::Euler(rotationY, rotationX, 0.0f);
    platform::Transform& camera = transform();
    camera.setPosition(pivot + orbit * Vector3(0.0f, 0.0f, -distance));
    camera.LookAt(pivot, Vector3::up());
}

bool TouchOrbitCamera::IsTouchOverUI(int fingerId) { return Input::IsPointerOverUI(fingerId); }

void TouchOrbitCamera::HandleRotationAndZoom() {
    const int count = Input::touchCount();
    if (count == 1) {
        const Touch touch = Input::GetTouch(0);
        if (!IsTouchOverUI(touch.fingerId)) HandleRotation(touch);
        return;
    }
    if (count != 2) return;
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    const bool firstOver = IsTouchOverUI(first.fingerId);
    const bool secondOver = IsTouchOverUI(second.fingerId);
    // With one finger on the interface, the other still turns the camera, as a single drag would.
    if (!firstOver && !secondOver)
        HandleZoom(first, second);
    else if (!firstOver)
        HandleRotation(first);
    else if (!secondOver)
        HandleRotation(second);
}

void TouchOrbitCamera::HandleRotation(const Touch& touch) {
    if (touch.phase != TouchPhase::Moved) return;
    rotationX = rotationX + touch.deltaPosition.x * sensitivity;
    // Dragging up lowers the pitch: a delta of 100 at sensitivity 0.1 takes 10 degrees off,
    // stopping at minY. Yaw has no limit.
    rotationY = Mathf::Clamp(rotationY - touch.deltaPosition.y * sensitivity, minY, maxY);
}

void TouchOrbitCamera::HandleZoom(const Touch& touch1, const Touch& touch2) {
    const Vector2 between = touch1.position - touch2.position;
    const float d = between.magnitude();
    float previous = previousPinchDistance;
    // A new finger makes the stored distance stale, so the pinch starts from the current one and
    // this frame's change is zero.
    if (touch1.phase == TouchPhase::Began || touch2.phase == TouchPhase::Began) previous = previousPinchDistance = d;
    // Spreading the fingers brings the camera closer.
    targetDistance =
        Mathf::Clamp(targetDistance - (d - previous) * zoomSpeed * platform::Time::deltaTime(), minZoom, maxZoom);
    previousPinchDistance = d;
}

void TouchOrbitCamera::Reflect(platform::TypeBuilder<TouchOrbitCamera>& t) {
    using O = TouchOrbitCamera;
    t.Field("player", &O::player)
        .Field("sensitivity", &O::sensitivity)
        .Field("minY", &O::minY)
        .Field("maxY", &O::maxY)
        .Field("distance", &O::distance)
        .Field("zoomSpeed", &O::zoomSpeed)
        .Field("zoomLerpSpeed", &O::zoomLerpSpeed)
        .Field("minZoom", &O::minZoom)
        .Field("maxZoom", &O::maxZoom)
        .Field("offset", &O::offset)
        .State("targetDistance", &O::targetDistance)
        .State("rotationY", &O::rotationY)
        .State("rotationX", &O::rotationX)
        .State("previousPinchDistance", &O::previousPinchDistance);
}
