/*
 * Checks placement matrices against the same transform done with quaternion and vector arithmetic,
 * then projection matrices by where they send chosen points. The placement test also goes back
 * through the inverse and the view matrix, so a mistake in one direction cannot hide in the other.
 */
#include "platform/core/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/core/CoreExpect.h"

using pelmora_test::VectorNear;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;
using platform::Vector4;

namespace {

TEST(Matrix4x4Test, PlacementsAgreeWithQuaternionsAndInvertBack) {
    const Quaternion turns[] = {Quaternion::identity(), Quaternion::Euler(30, 0, 0), Quaternion::Euler(0, -70, 0),
                                Quaternion::Euler(10, 200, -45)};
    const Vector3 points[] = {{1, 0, 0}, {0, 2, 0}, {-1, 3, 5}};
    for (const Quaternion q : turns) {
        const Vector3 t{4, -2, 7}, s{2, 0.5f, 3};
        const Matrix4x4 m = Matrix4x4::TRS(t, q, s);
        const Matrix4x4 inv = m.inverse();
        for (const Vector3 p : points) {
            // Scale comes first, then rotation, then translation. The uneven scale makes a swapped
            // order visible.
            EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4(p), t + q * Vector3::Scale(s, p), 1e-4f));
            EXPECT_TRUE(VectorNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
            // A view from the placement sees its own forward straight ahead.
            const Matrix4x4 view = Matrix4x4::View(t, q);
            EXPECT_TRUE(VectorNear(view.MultiplyPoint3x4(t + q * Vector3(0, 0, p.z)), {0, 0, p.z}, 1e-4f));
        }
    }
    // A zero scale on x makes the determinant zero, so no true inverse exists.
    EXPECT_TRUE(VectorNear(Matrix4x4::Scale({0, 1, 1}).inverse().MultiplyPoint3x4({1, 2, 3}), {1, 2, 3}))
        << "a singular matrix inverts to the identity";
}

TEST(Matrix4x4Test, PerspectiveLooksDownPlusZWithDepthFromNearToFar) {
    // With a vertical field of 90 degrees the half height equals the depth, and the aspect of 2
    // doubles the half width. At depth 5 the edges are therefore y = 5 and x = 10.
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 0.5f, 100.0f);
    const auto ndc = [&](Vector3 v) { return p.MultiplyPoint(v); };
    EXPECT_NEAR(ndc({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ndc({0, 0, 100.0f}).z, 1.0f, 1e-4f);
    EXPECT_TRUE(VectorNear(ndc({10, 0, 5}), {1, 0, ndc({0, 0, 5}).z}, 1e-5f))
        << "x right at the edge, wider by the aspect";
    EXPECT_TRUE(VectorNear(ndc({0, 5, 5}), {0, 1, ndc({0, 0, 5}).z}, 1e-5f)) << "y up";
    // The full product keeps w, whose sign would be lost after the divide.
    const Vector4 behind = p * Vector4(0, 0, -1, 1);
    EXPECT_LT(behind.w, 0.0f) << "points behind the camera are clipped";
    const Matrix4x4 o = Matrix4x4::Orthographic(-2, 2, -1, 1, 0, 10);
    EXPECT_TRUE(VectorNear(o.MultiplyPoint3x4({2, -1, 10}), {1, -1, 1}));
}

}  // namespace
