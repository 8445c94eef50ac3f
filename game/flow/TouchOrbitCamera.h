#pragma once

#include "platform/core/Vector3.h"
#include "platform/input/Touch.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

// What the two touch orbit cameras share: after all frame updates the camera orbits player's
// position plus offset at distance, turned by one-finger drags and zoomed by two-finger pinches.
// Fingers resting on the user interface are ignored. The two differ only in their start-up.
class TouchOrbitCamera : public platform::Behaviour {
public:
    platform::Transform* player = nullptr;
    float sensitivity = 0.1f;
    float minY = -30.0f;
    float maxY = 60.0f;
    float distance = 5.0f;
    float zoomSpeed = 0.05f;
    float zoomLerpSpeed = 5.0f;
    float minZoom = 2.0f;
    float maxZoom = 10.0f;
    platform::Vector3 offset{0.0f, 2.0f, 0.0f};

    float pitch() const { return rotationY; }
    float yaw() const { return rotationX; }
    float zoomTarget() const { return targetDistance; }

    void Start() override;
    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<TouchOrbitCamera>& t);

protected:
    float targetDistance = 0.0f;
    float rotationY = 0.0f;
    float rotationX = 0.0f;
    float previousPinchDistance = 0.0f;

private:
    void HandleRotationAndZoom();
    void HandleRotation(const platform::Touch& touch);
    void HandleZoom(const platform::Touch& touch1, const platform::Touch& touch2);
    static bool IsTouchOverUI(int fingerId);
};
