#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/mesh/MeshSource.h"
#include "platform/render/MeshBuilder.h"

namespace platform {

namespace {

constexpr float kTau = 2.0f * Mathf::PI;

int Count(int n, int lowest) { return std::clamp(n, lowest, MeshSource::kMaxSegments); }

// The unit circle at step i of n, exact at the quarter turns so that bounds come out exact.
Vector2 Circle(int i, int n) {
    if (i % n == 0) return {1, 0};
    if (4 * i == n) return {0, 1};
    if (2 * i == n) return {-1, 0};
    if (4 * i == 3 * n) return {0, -1};
    const float a = kTau * float(i) / float(n);
    return {std::cos(a), std::sin(a)};
}

// A sphere of this radius whose lower half sits lowered by stretch and upper half raised by it
// (stretch 0: a sphere; otherwise a capsule). Rows run from the bottom pole to the top one.
Mesh RoundShape(const char* name, float radius, float stretch, int segments, int bandsPerHalf, float height) {
    MeshBuilder b;
    const int rows = 2 * bandsPerHalf + 1;
    b.Surface(segments, rows, [&](MeshBuilder& m, int c, int r) {
        const bool upper = r > bandsPerHalf;
        const int band = upper ? r - 1 : r;  // 0 .. 2 * bandsPerHalf from pole to pole
        const Vector2 around = Circle(c, segments);
        // The polar angle from the bottom pole; its cosine and sine are exact at the poles and equator.
        const Vector2 polar = Circle(band, 4 * bandsPerHalf);
        const Vector3 normal(polar.y * around.x, -polar.x, polar.y * around.y);
        const Vector3 centre(0, upper ? stretch : -stretch, 0);
        const Vector3 p = centre + normal * radius;
        m.Vertex(p, normal, {float(c) / float(segments), (p.y + height * 0.5f) / height});
    });
    return b.Finish(name);
}

}  // namespace

Mesh PrimitiveMeshes::Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    MeshBuilder b;
    // Each face: the axis it faces along, and two axes across it.
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * side;
            const Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const Vector3 c = Vector3::Scale(n, h);
            const Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
            b.FlatQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    return b.Finish("box");
}

Mesh PrimitiveMeshes::Plane(Vector2 size, int subdivisions) {
    const int n = Count(subdivisions, 1);
    MeshBuilder b;
    b.Surface(n, n, [&](MeshBuilder& m, int c, int r) {
        const float u = float(c) / float(n), v = float(r) / float(n);
        m.Vertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    });
    return b.Finish("plane");
}

Mesh PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
    const int n = Count(segments, 3);
    const float top = height * 0.5f;
    MeshBuilder b;
    b.Surface(n, 1, [&](MeshBuilder& m, int c, int r) {
        const Vector2 around = Circle(c, n);
        const Vector3 normal(around.x, 0, around.y);
        m.Vertex(normal * radius + Vector3(0, r ? top : -top, 0), normal, {float(c) / float(n), float(r)});
    });
    for (float side : {1.0f, -1.0f}) {
        const Vector3 normal(0, side, 0);
        const int centre = b.Vertex(normal * top, normal, {0.5f, 0.5f});
        const int first = centre + 1;
        for (int c = 0; c < n; ++c) {
            const Vector2 around = Circle(c, n);
            b.Vertex(Vector3(around.x * radius, side * top, around.y * radius), normal,
                     {0.5f + 0.5f * around.x, 0.5f + 0.5f * around.y});
        }
        for (int c = 0; c < n; ++c) b.Triangle(centre, first + c, first + (c + 1) % n);
    }
    return b.Finish("cylinder");
}

Mesh PrimitiveMeshes::Capsule(float radius, float height, int segments) {
    const int n = Count(segments, 3);
    const float stretch = std::max(height * 0.5f - radius, 0.0f);
    return RoundShape("capsule", radius, stretch, n, std::max(1, n / 4), 2.0f * (stretch + radius));
}

Mesh PrimitiveMeshes::Sphere(float radius, int segments) {
    const int n = Count(segments, 3);
    // Bands in pairs about the equator, so the equator is a row and the bounds are exact.
    return RoundShape("sphere", radius, 0.0f, n, std::max(1, n / 4), 2.0f * radius);
}

Mesh PrimitiveMeshes::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    const int n = Count(segments, 3), k = Count(sides, 3);
    MeshBuilder b;
    b.Surface(n, k, [&](MeshBuilder& m, int c, int r) {
        const Vector2 ring = Circle(c, n), tube = Circle(r, k);
        const Vector3 radial(0, ring.x, ring.y);
        const Vector3 normal = radial * tube.x + Vector3(tube.y, 0, 0);
        m.Vertex(radial * majorRadius + normal * minorRadius, normal, {float(c) / float(n), float(r) / float(k)});
    });
    return b.Finish("torus");
}

Mesh PrimitiveMeshes::Ramp(Vector3 size) {
    const Vector3 h = size * 0.5f;
    // Bottom front and back edges, and the top of the back face.
    const Vector3 fl(-h.x, -h.y, -h.z), fr(h.x, -h.y, -h.z), bl(-h.x, -h.y, h.z), br(h.x, -h.y, h.z);
    const Vector3 tl(-h.x, h.y, h.z), tr(h.x, h.y, h.z);
    MeshBuilder b;
    b.FlatQuad(fl, fr, br, bl, {0, -1, 0});
    b.FlatQuad(bl, br, tr, tl, {0, 0, 1});
    b.FlatQuad(fl, fr, tr, tl, Vector3::Normalize(Vector3(0, size.z, -size.y)));
    b.FlatTriangle(fl, bl, tl, {-1, 0, 0});
    b.FlatTriangle(fr, br, tr, {1, 0, 0});
    return b.Finish("ramp");
}

Mesh PrimitiveMeshes::Make(const MeshSource& s) {
    switch (s.primitive) {
        case MeshPrimitive::Box: return Box(s.size);
        case MeshPrimitive::Plane: return Plane({s.size.x, s.size.z}, s.subdivisions);
        case MeshPrimitive::Cylinder: return Cylinder(s.radius, s.height, s.segments);
        case MeshPrimitive::Capsule: return Capsule(s.radius, s.height, s.segments);
        case MeshPrimitive::Sphere: return Sphere(s.radius, s.segments);
        case MeshPrimitive::Torus: return Torus(s.majorRadius, s.minorRadius, s.segments, s.sides);
        case MeshPrimitive::Ramp: return Ramp(s.size);
        case MeshPrimitive::None: break;
    }
    return Mesh();
}

}  // namespace platform
