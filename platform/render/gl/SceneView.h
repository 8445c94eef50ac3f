#pragma once

#include "platform/core/LayerMask.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/render/gl/Frustum.h"
#include "platform/render/gl/ShadowFit.h"

namespace platform {
class Camera;
class Light;
class RenderSettings;
}  // namespace platform

namespace platform::gl {

// Everything one camera's drawing needs to know, worked out once: its matrices, and the sun, sky, fog
// and ambient light in linear colours.
struct SceneView {
    Matrix4x4 view, projection, viewProjection;
    Vector3 position, right, up, forward;
    Quaternion rotation;
    float fieldOfView = 60.0f, aspect = 1.0f, nearPlane = 0.3f, farPlane = 1000.0f;
    Frustum frustum;
    LayerMask cullingMask;

    bool hasSun = false;
    Vector3 toSun{0.0f, 1.0f, 0.0f};
    Vector3 sunColor;
    Vector3 ambientSky, ambientGround;
    Vector3 skyTop, skyHorizon, skyGround;
    Vector3 fogColor;
    float fogStart = 0.0f, fogEnd = 0.0f;
    bool fog = false;

    bool shadows = false;
    bool softShadows = true;
    float shadowStrength = 1.0f;
    float shadowDistance = 0.0f;
    ShadowFit shadow;

    // Null sun or settings leave the sun out or take the defaults.
    static SceneView Of(const Camera& camera, float aspect, const Light* sun, const RenderSettings& settings,
                        int shadowResolution);
};

}  // namespace platform::gl
