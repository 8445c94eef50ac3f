#pragma once

#include "platform/core/Color32.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/CameraClearFlags.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderWorldEntry.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;
class RenderTexture;

// A perspective view from its object along the object's forward axis. Every active camera is drawn
// each frame, in the order of depth (lower first), into its target texture or else into its viewport of
// the screen.
class Camera final : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color32 backgroundColor{49, 77, 121, 255};
    // Part of the target drawn into, as fractions of its width and height from the lower left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    // Layers of the objects this camera shows.
    LayerMask cullingMask = LayerMask::Everything();
    // Drawn into this texture instead of the screen; not owned.
    RenderTexture* targetTexture = nullptr;

    // The enabled camera on an object tagged "MainCamera", else the first enabled one; nullptr without.
    static Camera* main();

    // Draws this camera once, now, into its target (the screen when it has none). Nothing happens
    // without a renderer.
    void Render();

    // Size in pixels of what the camera draws into: its share of the target or the screen (0 headless).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(float aspectRatio) const;
    // Pixels from the lower left of the viewport, z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    static void Reflect(TypeBuilder<Camera>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorldEntry<Camera, &RenderWorld::cameras> entry_;
};

}  // namespace platform
