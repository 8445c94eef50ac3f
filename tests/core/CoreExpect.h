/*
 * These inline helpers compare float vectors and rotations within a tolerance for math tests.
 * VectorNear and SameRotation return a gtest result that carries the compared values into the
 * failure text, while IsUnit gives a plain bool.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace pelmora_test {

// Each component is compared by itself, and a NaN fails because its comparison is false.
inline ::testing::AssertionResult VectorNear(platform::Vector3 actual, platform::Vector3 expected, float tol = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << platform::ToString(actual) << " (" << actual.x << ", " << actual.y << ", "
                                         << actual.z << ") is not " << platform::ToString(expected);
}

// q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(platform::Quaternion a, platform::Quaternion b, float tol = 1e-5f) {
    const float d = std::fabs(platform::Quaternion::Dot(a, b));
    // The finite checks matter because an infinite dot would pass the bound. The default tol
    // allows about half a degree between the rotations.
    if (a.isFinite() && b.isFinite() && d >= 1.0f - tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ", " << b.w << "), |dot| " << d;
}

inline bool IsUnit(platform::Quaternion q, float tol = 1e-5f) {
    return q.isFinite() && std::fabs(platform::Quaternion::Dot(q, q) - 1.0f) <= tol;
}

}  // namespace pelmora_test
