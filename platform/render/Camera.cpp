/*
 * Turns a camera's settings into pixel sizes, matrices and screen positions, and passes drawing on
 * to the current render backend. Sizes come from the target texture or else the screen, scaled by
 * rect; aspect is derived from them and feeds the projection in WorldToScreenPoint. Unusable
 * settings are replaced at the moment of use, so the public fields keep what was written to them.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
int Share(int whole, float fraction) {
    const float f = std::isfinite(fraction) ? std::fmin(std::fmax(fraction, 0.0f), 1.0f) : 0.0f;
    return int(std::lround(float(whole) * f));
}
}  // namespace

Camera* Camera::main() {
    const RenderWorld* world = RenderWorld::Existing();
    return world ? world->mainCamera() : nullptr;
}

void Camera::Render() {
    if (!isActiveAndEnabled()) return;
    if (RenderBackend* backend = RenderBackend::Current()) backend->RenderCamera(*this);
}

int Camera::pixelWidth() const { return Share(targetTexture ? targetTexture->width() : Screen::width(), rect.width); }

int Camera::pixelHeight() const {
    return Share(targetTexture ? targetTexture->height() : Screen::height(), rect.height);
}

float Camera::aspect() const {
    const int w = pixelWidth(), h = pixelHeight();
    // An empty viewport gives 1, which avoids a division by zero.
    return w > 0 && h > 0 ? float(w) / float(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::View(t.position(), t.rotation());
}

Matrix4x4 Camera::projectionMatrix(float aspectRatio) const {
    // Settings that would make a singular projection fall back to ones that draw something.
    const float fov = std::isfinite(fieldOfView) && fieldOfView > 0.01f && fieldOfView < 179.0f ? fieldOfView : 60.0f;
    const float nearPlane = std::isfinite(nearClipPlane) && nearClipPlane > 0.0f ? nearClipPlane : 0.01f;
    // Tested against the corrected near plane: near 0.3 with far 0.2 gives a far plane of 300.
    const float farPlane = std::isfinite(farClipPlane) && farClipPlane > nearPlane ? farClipPlane : nearPlane * 1000.0f;
    const float a = std::isfinite(aspectRatio) && aspectRatio > 0.0f ? aspectRatio : 1.0f;
    return Matrix4x4::Perspective(fov, a, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix(aspect()) * Vector4(view.x, view.y, view.z, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // Maps -1..1 to 0..size: in a viewport 800 pixels wide, x / w of 0.5 becomes 0.75 * 800 = 600.
    // Points outside the view are not clamped, and a negative z means behind the camera.
    return {(clip.x / w * 0.5f + 0.5f) * float(pixelWidth()), (clip.y / w * 0.5f + 0.5f) * float(pixelHeight()),
            view.z};
}

void Camera::OnEnable() { entry_.Join(*this); }
void Camera::OnDisable() { entry_.Leave(*this); }

// targetTexture is not declared here, so CopySettings does not carry it to another camera.
void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Property("pixelWidth", &Camera::pixelWidth)
        .Property("pixelHeight", &Camera::pixelHeight)
        .Method("Render", &Camera::Render);
}

}  // namespace platform
