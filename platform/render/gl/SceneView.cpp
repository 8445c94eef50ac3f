/*
 * Gathers a camera, an optional sun and the render settings into one plain value that later
 * drawing can read without going back to them. Matrices come first, because the frustum, the field
 * of view and the clip planes are derived from them; the shadow fit comes last, as it needs those
 * results. Numbers that are not finite are replaced or switch their feature off.
 */
#include "platform/render/gl/SceneView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/LinearColor.h"
#include "platform/scene/Transform.h"

namespace platform::gl {

namespace {
Vector3 Rgb(Color32 c, float scale = 1.0f) {
    const Vector4 v = LinearColor(c, scale);
    return {v.x, v.y, v.z};
}
// NaN, infinity and negative values all become 0.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

SceneView SceneView::Of(const Camera& camera, float aspect, const Light* sun, const RenderSettings& settings,
                        int shadowResolution) {
    SceneView v;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.rotation = t.rotation();
    v.right = v.rotation * Vector3::right();
    v.up = v.rotation * Vector3::up();
    v.forward = v.rotation * Vector3::forward();
    v.aspect = aspect;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::FromMatrix(v.viewProjection);
    v.cullingMask = camera.cullingMask;
    // As the projection took them (it repairs settings it cannot use).
    v.fieldOfView = 2.0f * std::atan(1.0f / v.projection.at(1, 1)) * 57.29578f;
    // Solves depth = a + b / z for z at clip depths -1 and 1. With a = 2 and b = -3, near is 3 / 3
    // = 1 and far is 3 / 1 = 3.
    const float a = v.projection.at(2, 2), b = v.projection.at(2, 3);
    v.nearPlane = -b / (a + 1.0f);
    v.farPlane = -b / (a - 1.0f);

    const float ambient = NonNegative(settings.ambientIntensity);
    v.ambientSky = Rgb(settings.ambientSkyColor, ambient);
    v.ambientGround = Rgb(settings.ambientGroundColor, ambient);
    v.skyTop = Rgb(settings.skyTopColor);
    v.skyHorizon = Rgb(settings.skyHorizonColor);
    v.skyGround = Rgb(settings.skyGroundColor);
    v.fogColor = Rgb(settings.fogColor);
    v.fog = settings.fog && std::isfinite(settings.fogStartDistance) && std::isfinite(settings.fogEndDistance);
    v.fogStart = settings.fogStartDistance;
    // The end is never before the start, so the fog range cannot turn negative.
    v.fogEnd = std::max(settings.fogEndDistance, settings.fogStartDistance);

    // Without a sun, hasSun and shadows keep their false defaults.
    if (sun) {
        const Vector3 travel = Vector3::Normalize(sun->transform().forward());
        v.hasSun = travel != Vector3::zero();
        v.toSun = -travel;
        v.sunColor = Rgb(sun->color, NonNegative(sun->intensity));
        v.shadowStrength = std::clamp(std::isfinite(sun->shadowStrength) ? sun->shadowStrength : 1.0f, 0.0f, 1.0f);
        v.softShadows = sun->shadows == LightShadows::Soft;
        v.shadowDistance = std::min(NonNegative(settings.shadowDistance), v.farPlane);
        // Fit runs only if the cheaper tests pass, and it can still refuse, for instance when the
        // shadow distance does not exceed the near plane.
        v.shadows = v.hasSun && sun->shadows != LightShadows::None && v.shadowStrength > 0.0f &&
                    ShadowFit::Fit(v.position, v.rotation, v.fieldOfView, aspect, v.nearPlane, v.shadowDistance, travel,
                                   shadowResolution, v.shadow);
    }
    return v;
}

}  // namespace platform::gl
