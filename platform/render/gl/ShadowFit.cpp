#include "platform/render/gl/ShadowFit.h"

#include <cmath>

namespace platform::gl {

bool ShadowFit::Fit(Vector3 cameraPosition, Quaternion cameraRotation, float fieldOfViewDeg, float aspect,
                    float nearPlane, float shadowDistance, Vector3 lightDirection, int resolution, ShadowFit& out) {
    const Vector3 dir = Vector3::Normalize(lightDirection);
    if (dir == Vector3::zero() || !(shadowDistance > nearPlane) || resolution <= 0 || !std::isfinite(shadowDistance))
        return false;
    // The sphere around the slice of the view from the near plane to the shadow distance.
    const float t = std::tan(fieldOfViewDeg * 0.5f * 0.017453292f);
    const float farHalfHeight = shadowDistance * t, farHalfWidth = farHalfHeight * aspect;
    const float farDiagonal2 = farHalfHeight * farHalfHeight + farHalfWidth * farHalfWidth;
    const float nearHalfHeight = nearPlane * t, nearHalfWidth = nearHalfHeight * aspect;
    const float nearDiagonal2 = nearHalfHeight * nearHalfHeight + nearHalfWidth * nearHalfWidth;
    // The centre on the view axis at the distance z equally far from both rings of corners.
    float z =
        0.5f * (shadowDistance + nearPlane) + 0.5f * (farDiagonal2 - nearDiagonal2) / (shadowDistance - nearPlane);
    if (z > shadowDistance) z = shadowDistance;
    const float radius = std::sqrt((shadowDistance - z) * (shadowDistance - z) + farDiagonal2);
    const Vector3 center = cameraPosition + cameraRotation * Vector3(0.0f, 0.0f, z);

    // Light space turned only; the centre snapped to whole texels across the light.
    const Quaternion lightRotation =
        Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    const Matrix4x4 turn = Matrix4x4::View(Vector3::zero(), lightRotation);
    const float texel = 2.0f * radius / float(resolution);
    Vector3 c = turn.MultiplyPoint3x4(center);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Matrix4x4 projection = Matrix4x4::Orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                                         c.z - radius - kCasterReach, c.z + radius);
    out.viewProjection = projection * turn;
    Matrix4x4 bias = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    bias.at(0, 3) = bias.at(1, 3) = bias.at(2, 3) = 0.5f;
    out.toMap = bias * out.viewProjection;
    out.lightDirection = dir;
    out.texelWorld = texel;
    out.center = center;
    out.radius = radius;
    return true;
}

bool ShadowFit::MayCast(Vector3 boundsMin, Vector3 boundsMax) const {
    // In the map's clip space a box's corners must not all lie beyond one side.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? boundsMax.x : boundsMin.x, (i & 2) ? boundsMax.y : boundsMin.y,
                             (i & 4) ? boundsMax.z : boundsMin.z);
        const Vector3 p = viewProjection.MultiplyPoint3x4(corner);
        outside[0] += p.x < -1.0f;
        outside[1] += p.x > 1.0f;
        outside[2] += p.y < -1.0f;
        outside[3] += p.y > 1.0f;
        outside[4] += p.z < -1.0f;
        outside[5] += p.z > 1.0f;
    }
    for (const int n : outside)
        if (n == 8) return false;
    return true;
}

}  // namespace platform::gl
