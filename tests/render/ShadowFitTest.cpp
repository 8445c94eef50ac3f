// Where the sun's shadow map lies, and which boxes the camera can see: plain geometry.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl/Frustum.h"
#include "platform/render/gl/ShadowFit.h"

using namespace platform;
using platform::gl::Frustum;
using platform::gl::ShadowFit;

namespace {

// The field of view is vertical and in degrees; kReach is the distance up to which shadows are
// wanted.
constexpr float kFov = 60.0f, kAspect = 16.0f / 9.0f, kNear = 0.3f, kReach = 50.0f;

TEST(ShadowFitTest, TheMapCoversTheShadowedPartOfTheViewWhicheverWayTheCameraTurns) {
    // The direction the light travels, hence the negative y: the sun itself stands on the opposite
    // side.
    const Vector3 sun = Vector3::Normalize({-0.4f, -0.77f, 0.5f});
    for (const float yaw : {0.0f, 45.0f, 170.0f}) {
        for (const float pitch : {-30.0f, 0.0f, 60.0f}) {
            const Vector3 at{10, 5, -20};
            const Quaternion turn = Quaternion::Euler(pitch, yaw, 0);
            ShadowFit fit;
            ASSERT_TRUE(ShadowFit::Fit(at, turn, kFov, kAspect, kNear, kReach, sun, 2048, fit));
            // Every corner of the view between the near plane and the shadow distance lands in the map.
            const float t = std::tan(kFov * 0.5f * 0.017453292f);
            // With tan 30° = 0.577 the far corners, at d = 50, lie 28.9 up or down and 51.3 to
            // either side.
            for (const float d : {kNear, kReach})
                for (const float sx : {-1.0f, 1.0f})
                    for (const float sy : {-1.0f, 1.0f}) {
                        // The corner is built in the camera's own space, z ahead, then turned and
                        // moved into the world.
                        const Vector3 corner = at + turn * Vector3(sx * d * t * kAspect, sy * d * t, d);
                        const Vector3 m = fit.toMap.MultiplyPoint3x4(corner);
                        // The map spans 0 to 1 in x, y and depth; a corner exactly on the border
                        // fails too.
                        EXPECT_GT(m.x, 0.0f);
                        EXPECT_LT(m.x, 1.0f);
                        EXPECT_GT(m.y, 0.0f);
                        EXPECT_LT(m.y, 1.0f);
                        EXPECT_GT(m.z, 0.0f);
                        EXPECT_LT(m.z, 1.0f);
                    }
        }
    }
}

TEST(ShadowFitTest, SmallMovesShiftTheMapByWholeTexelsAndFarCastersStillCount) {
    const Vector3 sun{0, -1, 0.0001f};
    ShadowFit a, b;
    ASSERT_TRUE(ShadowFit::Fit({0, 2, 0}, Quaternion::identity(), kFov, kAspect, kNear, kReach, sun, 2048, a));
    ASSERT_TRUE(ShadowFit::Fit({0.013f, 2, 0}, Quaternion::identity(), kFov, kAspect, kNear, kReach, sun, 2048, b));
    // The same world point goes through both maps, and the difference in x times 2048 is its shift
    // in texels. Zero is a whole number as well.
    const float dx = (b.toMap.MultiplyPoint3x4({0, 0, 10}).x - a.toMap.MultiplyPoint3x4({0, 0, 10}).x) * 2048.0f;
    EXPECT_NEAR(dx, std::round(dx), 1e-2f) << "world points move across the map in whole texels";
    // A tower far above the view still shadows it; a box far to the side does not.
    EXPECT_TRUE(a.MayCast({-1, 120, 9}, {1, 130, 11}));
    EXPECT_FALSE(a.MayCast({500, 0, 0}, {510, 10, 10}));
    ShadowFit none;
    // Fit must refuse both a shadow distance of zero and, below, a sun without a direction.
    EXPECT_FALSE(ShadowFit::Fit({}, Quaternion::identity(), kFov, kAspect, kNear, 0.0f, sun, 2048, none));
    EXPECT_FALSE(ShadowFit::Fit({}, Quaternion::identity(), kFov, kAspect, kNear, kReach, {}, 2048, none));
}

TEST(FrustumTest, BoxesWhollyOutsideTheViewAreSkipped) {
    const Matrix4x4 vp =
        Matrix4x4::Perspective(kFov, kAspect, kNear, 100.0f) * Matrix4x4::View({}, Quaternion::identity());
    const Frustum f = Frustum::FromMatrix(vp);
    EXPECT_TRUE(f.Intersects({-1, -1, 9}, {1, 1, 11})) << "ahead";
    // All eight corners lie outside the view, so testing corners alone would wrongly skip this
    // box.
    EXPECT_TRUE(f.Intersects({-100, -1, 9}, {100, 1, 11})) << "straddling the sides";
    EXPECT_FALSE(f.Intersects({-1, -1, -11}, {1, 1, -9})) << "behind";
    EXPECT_FALSE(f.Intersects({-1, -1, 150}, {1, 1, 160})) << "past the far plane";
    // At z = 11 the view is about 11.3 wide to each side, so x = 40 is well out.
    EXPECT_FALSE(f.Intersects({40, -1, 9}, {42, 1, 11})) << "off to the right";
    Vector3 lo, hi;
    // Scaling makes the box 4 long in x, the quarter turn lays that along z, and the move centres
    // it on x = 5: x then runs from 4 to 6.
    gl::TransformBounds(Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 1, 1}), {-1, -1, -1}, {1, 1, 1}, lo,
                        hi);
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-4f) << "the long side turned along z";
    EXPECT_NEAR(hi.z - lo.z, 4.0f, 1e-4f);
    EXPECT_NEAR(lo.x, 4.0f, 1e-4f);
}

}  // namespace
