#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"

namespace platform {

// A 4x4 transform, stored column by column (m[column * 4 + row]) so that it goes to a shader as is.
// Points are column vectors: M * p.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to a camera at position looking along its rotation's forward (+Z stays forward).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // Camera space (X right, Y up, Z forward) to clip space whose depth runs -1 at near to 1 at far.
    static Matrix4x4 Perspective(float fieldOfViewDeg, float aspect, float nearPlane, float farPlane);
    // A box of camera space, x in [left, right] and so on, to clip space.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The general inverse; the identity for a singular matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

}  // namespace platform
