#pragma once

#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform::gl {

// Where the sun's shadow map lies: a box along the light around the part of the camera's view that
// gets shadows, as a sphere so that turning the camera does not resize it, moved in whole texels so
// that moving the camera does not make shadow edges crawl.
struct ShadowFit {
    Matrix4x4 viewProjection;  // world to the map's clip space
    Matrix4x4 toMap;           // world to map coordinates: x, y and depth in 0..1
    Vector3 lightDirection;    // the way the light travels, unit
    float texelWorld = 0.0f;   // metres one texel covers
    Vector3 center;
    float radius = 0.0f;

    // False when nothing can be fitted (no direction, no distance).
    static bool Fit(Vector3 cameraPosition, Quaternion cameraRotation, float fieldOfViewDeg, float aspect,
                    float nearPlane, float shadowDistance, Vector3 lightDirection, int resolution, ShadowFit& out);
    // Whether a world box may cast into the map (it overlaps the map's box, or lies toward the light).
    bool MayCast(Vector3 boundsMin, Vector3 boundsMax) const;

    // Distance toward the light beyond the sphere that still casts (tall things behind the view).
    static constexpr float kCasterReach = 150.0f;
};

}  // namespace platform::gl
