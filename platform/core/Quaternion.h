#pragma once

#include <limits>

#include "platform/core/Vector3.h"

namespace platform {

// Unit quaternion rotation. A positive angle turns clockwise looking along its axis (left-handed).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Applies z about Z, then x about X, then y about Y (fixed axes), in degrees.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Read back in the same order, each in [0, 360).
    Vector3 eulerAngles() const;

    // A zero axis gives the identity, so the rotated vector is unchanged.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    // Forward axis along f, up as close to u as f allows; a zero f gives the identity and an f parallel
    // to u falls back to another up so the result stays finite.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Zero vectors give the identity.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Unit length; identity for a zero or non-finite quaternion. One already unit to float precision
    // comes back unchanged (the common case on the transform path).
    static Quaternion Normalize(Quaternion q) {
        const float d = Dot(q, q);
        constexpr float kTolerance = 4.0f * std::numeric_limits<float>::epsilon();
        return d > 1.0f - kTolerance && d < 1.0f + kTolerance ? q : Rescale(q);
    }
    // Normalize's division, for a quaternion known not to be unit.
    static Quaternion Rescale(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Shorter arc, t clamped to 0..1, normalised lerp when nearly equal; the result is unit length.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    Quaternion normalized() const { return Normalize(*this); }
    bool isFinite() const;

    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v + 2w(q x v) + 2 q x (q x v)
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace platform
