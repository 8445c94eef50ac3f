#pragma once

#include "platform/physics/detail/LocalRay.h"
#include "platform/physics/detail/LocalRayHit.h"

// Exact ray tests against solid primitives centred on their frame's origin. A ray that starts inside
// the shape does not see it; one that starts on its surface and points in hits at distance 0; one that
// grazes it hits where it touches.
namespace platform::detail::RayPrimitives {

// A box of these half extents along its axes.
bool Box(const LocalRay& ray, const Double3& halfExtents, double maxDistance, LocalRayHit& hit);
bool Sphere(const LocalRay& ray, double radius, double maxDistance, LocalRayHit& hit);
// The points within radius of the segment from -halfHeight to +halfHeight along axis (0 X, 1 Y, 2 Z).
bool Capsule(const LocalRay& ray, double radius, double halfHeight, int axis, double maxDistance, LocalRayHit& hit);

}  // namespace platform::detail::RayPrimitives
