#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Camera;
class Canvas;
class GameObject;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

// The kit's orbit camera: one finger dragged on its touch panel turns it around lookAt, two fingers or
// the mouse wheel change its distance. ToggleCamera switches between the main camera and a body camera,
// which hides the rider's model; the orbit is applied to whichever is active.
class ThirdPersonCamera : public platform::Behaviour {
public:
    static constexpr float kPinchScale = 0.1f;

    float minYAngle = -20;  // degrees
    float maxYAngle = 80;
    platform::Transform* lookAt = nullptr;  // may be empty
    platform::Camera* mainCamera = nullptr;
    platform::Camera* bodyCam = nullptr;
    platform::GameObject* Rider = nullptr;
    platform::Canvas* canvas = nullptr;
    float distance = 5;  // metres
    float minDistance = 2;
    float maxDistance = 10;
    float mouseSens = 0.2f;  // degrees per pixel
    float zoomSensitivity = 1;
    float bodyCamMinYAngle = -10;
    float bodyCamMaxYAngle = 10;

    void ToggleCamera();
    void SetTouchingPanel(bool touching);

    float yaw() const { return currentX; }
    float pitch() const { return currentY; }
    bool bodyCamActive() const { return isBodyCamActive; }
    platform::Transform* activeCamera() const { return camTransform; }

    static void Reflect(platform::TypeBuilder<ThirdPersonCamera>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SwitchCamera();
    void HandleRotation();
    void HandleZoom();

    platform::Transform* camTransform = nullptr;
    float currentX = 0;
    float currentY = 15;
    bool isTouchingPanel = false;
    bool isBodyCamActive = false;
};

}  // namespace Tollan
