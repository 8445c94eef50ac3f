/*
 * Builds clip planes from a matrix and tests world boxes against them; plane normals are not
 * scaled to length 1, so only the sign of a distance counts.
 */
#include "platform/render/gl/Frustum.h"

#include <cmath>

namespace platform::gl {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    const auto row = [&](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // Clip space keeps -w <= x <= w, so row 3 plus row 0 is non-negative inside the left side; y
    // and z follow alike.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    return f;
}

// True may also come back for a box just outside a corner; false is certain.
bool Frustum::Intersects(Vector3 lo, Vector3 hi) const {
    for (const Vector4& p : planes) {
        // The corner furthest along the plane's normal.
        const float x = p.x >= 0.0f ? hi.x : lo.x, y = p.y >= 0.0f ? hi.y : lo.y, z = p.z >= 0.0f ? hi.z : lo.z;
        if (p.x * x + p.y * y + p.z * z + p.w < 0.0f) return false;
    }
    return true;
}

void TransformBounds(const Matrix4x4& m, Vector3 localMin, Vector3 localMax, Vector3& worldMin, Vector3& worldMax) {
    const Vector3 c = (localMin + localMax) * 0.5f, e = (localMax - localMin) * 0.5f;
    const Vector3 wc = m.MultiplyPoint3x4(c);
    Vector3 we;
    // Absolute values give the largest reach: a quarter turn about z swaps the x and y half sizes.
    we.x = std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z;
    we.y = std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z;
    we.z = std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z;
    worldMin = wc - we;
    worldMax = wc + we;
}

}  // namespace platform::gl
