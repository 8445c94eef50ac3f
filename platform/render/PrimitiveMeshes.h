#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

struct MeshSource;

// Generated shapes in the engine's frame (left-handed, X right, Y up, Z forward), centred on their
// bounds (the plane lies at y = 0), with positions, outward normals, uvs and triangles.
//
// Winding: a front face is clockwise seen from outside, that is Cross(b - a, c - a) of a triangle
// (a, b, c) points out of the shape, along its normals; a renderer culls the other side. Flat faces
// (box, ramp, plane, the cylinder's caps) have vertices of their own, so their edges stay hard; curved
// surfaces share vertices and repeat the seam where the texture's u wraps. Counts below 3 (1 for the
// plane's subdivisions) or above MeshSource::kMaxSegments are clamped into that range.
namespace PrimitiveMeshes {

// 12 triangles; uvs 0..1 on every face.
Mesh Box(Vector3 size);
// In the XZ plane facing +Y: subdivisions x subdivisions cells; uvs 0..1 across the whole.
Mesh Plane(Vector2 size, int subdivisions);
// Along Y with flat caps: 4 x segments triangles.
Mesh Cylinder(float radius, float height, int segments);
// Along Y, height from end to end; a height below twice the radius gives a sphere. Each end has
// segments / 4 bands (at least 1).
Mesh Capsule(float radius, float height, int segments);
// segments around Y; from pole to pole 2 x (segments / 4) bands, at least 2.
Mesh Sphere(float radius, int segments);
// Its axis along X, so a tyre rolls along Z: segments around the ring, sides around the tube.
Mesh Torus(float majorRadius, float minorRadius, int segments, int sides);
// A wedge whose slope rises along +Z: from the bottom's front edge (z = -size.z / 2) to the top of
// its back face (z = +size.z / 2, height size.y); 8 triangles.
Mesh Ramp(Vector3 size);
// The shape a source names, with its measures; an empty mesh for a source that names no shape.
Mesh Make(const MeshSource& source);

}  // namespace PrimitiveMeshes

}  // namespace platform
