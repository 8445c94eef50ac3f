/*
 * Pins down the rotation conventions: axis directions, Euler order, reading angles back, look
 * rotations, interpolation and turning one direction onto another. Most tests run a table of cases
 * and judge a rotation by where it sends known vectors, or with SameRotation, because q and -q
 * differ in numbers but not in effect. IsUnit is checked beside them where a result is built,
 * since SameRotation sets no upper bound on length. Degenerate inputs have their own cases, which
 * expect a finite and defined result.
 */
#include "platform/core/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/core/Mathf.h"
#include "tests/core/CoreExpect.h"

namespace Mathf = platform::Mathf;
using pelmora_test::IsUnit;
using pelmora_test::SameRotation;
using pelmora_test::VectorNear;
using platform::Quaternion;
using platform::Vector3;

namespace {

// The axes used throughout: x is right, y is up and z is forward.
const Vector3 kRight{1, 0, 0};
const Vector3 kUp{0, 1, 0};
const Vector3 kForward{0, 0, 1};

// Angles a and b name the same direction.
bool SameAngle(float a, float b, float tol = 0.01f) { return std::fabs(Mathf::DeltaAngle(a, b)) <= tol; }

}  // namespace

// Left-handed: positive turns are clockwise looking along the axis.
TEST(QuaternionTest, RotationsFollowTheLeftHandedConventions) {
    struct Case {
        const char* what;
        Quaternion q;
        Vector3 v;
        Vector3 expected;
    };
    // In the pitch before yaw row, pitch takes forward to down and yaw leaves down alone. Yaw
    // first would take forward to right, which pitch about x then leaves there. The composition
    // row builds the same rotation from two factors and must agree with it.
    const Case cases[] = {
        {"yaw +90 turns forward to the right", Quaternion::Euler(0, 90, 0), kForward, kRight},
        {"yaw +90 turns right to the back", Quaternion::Euler(0, 90, 0), kRight, {0, 0, -1}},
        {"yaw -90 turns forward to the left", Quaternion::Euler(0, -90, 0), kForward, {-1, 0, 0}},
        {"pitch +90 puts the nose down", Quaternion::Euler(90, 0, 0), kForward, {0, -1, 0}},
        {"pitch +90 tips up forward", Quaternion::Euler(90, 0, 0), kUp, kForward},
        {"roll +90 rolls up to the left", Quaternion::Euler(0, 0, 90), kUp, {-1, 0, 0}},
        {"roll +90 turns right to up", Quaternion::Euler(0, 0, 90), kRight, kUp},
        {"axis-angle about Y matches yaw", Quaternion::AngleAxis(90, kUp), kForward, kRight},
        {"axis-angle about X matches pitch", Quaternion::AngleAxis(90, kRight), kForward, {0, -1, 0}},
        {"axis-angle about Z matches roll", Quaternion::AngleAxis(90, kForward), kUp, {-1, 0, 0}},
        {"axis-angle normalises its axis", Quaternion::AngleAxis(90, {0, 5, 0}), kForward, kRight},
        // The order z, then x, then y about fixed axes; every other order gives another answer here.
        {"pitch before yaw", Quaternion::Euler(90, 90, 0), kForward, {0, -1, 0}},
        {"roll before yaw", Quaternion::Euler(0, 90, 90), kUp, kForward},
        {"roll before pitch", Quaternion::Euler(90, 0, 90), kUp, {-1, 0, 0}},
        {"composition applies the right factor first",
         Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0),
         kForward,
         {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(VectorNear(c.q * c.v, c.expected));
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripAndReadBackIn0To360) {
    struct Case {
        Vector3 euler;
    };
    // Every pitch here lies within 60 degrees of level. Beyond 90 the same rotation has a second
    // set of angles with a smaller pitch, so the angles could not be compared one by one.
    const Case cases[] = {
        {{0, 0, 0}},    {{30, 45, 10}}, {{-30, 200, -45}},  {{60, -170, 170}},     {{-60, 359, 1}},
        {{45, 90, 90}}, {{10, 0, 350}}, {{-59.9f, 720, 5}}, {{0.5f, -0.5f, -179}}, {{60, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToString(c.euler));
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 back = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Angles are compared modulo a full turn: -30 reads back as 330, and 720 as 0.
            EXPECT_TRUE(SameAngle(back[i], c.euler[i])) << "axis " << i << " read " << back[i];
        }
        // Rebuilding from the angles read back checks the three together, not only axis by axis.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same line, so only their combination is
// fixed. The test therefore compares the pitch and the rebuilt rotation, not yaw and roll by
// themselves.
TEST(QuaternionTest, EulerReadBackAtStraightUpOrDownStaysFinite) {
    struct Case {
        const char* what;
        Quaternion q;
        float pitch;
    };
    const Quaternion down = Quaternion::Euler(90, 30, 0);
    // Slightly longer than unit, as a drifting body's rotation is: the asin argument passes 1.
    const Quaternion longDown{down.x * 1.001f, down.y * 1.001f, down.z * 1.001f, down.w * 1.001f};
    const Case cases[] = {
        {"nose straight down", down, 90},
        {"nose straight up", Quaternion::Euler(-90, 30, 20), 270},
        {"straight down with roll", Quaternion::Euler(90, 0, 45), 90},
        {"longer than unit", longDown, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 back = c.q.eulerAngles();
        ASSERT_TRUE(back.isFinite());
        // The wider tolerance is needed because asin is very steep near 1: an error of about
        // 0.000006 in its argument already moves the pitch by 0.2 degrees.
        EXPECT_TRUE(SameAngle(back.x, c.pitch, 0.2f)) << back.x;
        // The source is normalised first, as one case is deliberately longer than unit.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), c.q.normalized(), 1e-4f));
    }
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpAsCloseAsItCan) {
    // The component of a unit vector halfway between two axes, about 0.7071.
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vector3 forward;
        Vector3 up;
        Vector3 expectedForward;
        Vector3 expectedUp;
    };
    // Forward is met exactly and up gives way. For nose down, forward is (0, -h, h); taking its
    // share out of (0, 1, 0) leaves (0, 0.5, 0.5), which normalises to (0, h, h).
    const Case cases[] = {
        {"identity", kForward, kUp, kForward, kUp},
        {"to the right", kRight, kUp, kRight, kUp},
        {"backwards", {0, 0, -1}, kUp, {0, 0, -1}, kUp},
        {"unnormalised diagonal", {3, 0, 3}, kUp, {h, 0, h}, kUp},
        {"up tilted to the right rolls", kForward, {1, 1, 0}, kForward, {h, h, 0}},
        {"up not perpendicular to forward", {0, 0, 2}, {0, 1, 1}, kForward, kUp},
        {"nose down", {0, -1, 1}, kUp, {0, -h, h}, {0, h, h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VectorNear(q * kForward, c.expectedForward));
        EXPECT_TRUE(VectorNear(q * kUp, c.expectedUp));
    }
}

// When up is zero or parallel to forward, nothing determines the roll, so only the forward
// direction and unit length are checked. A zero forward leaves no direction at all and gives the
// identity.
TEST(QuaternionTest, LookRotationWithoutAUsableDirectionStaysFinite) {
    struct Case {
        const char* what;
        Vector3 forward;
        Vector3 up;
        Vector3 expectedForward;
    };
    const Case cases[] = {
        {"zero forward keeps the identity", Vector3::zero(), kUp, kForward},
        {"forward along up", kUp, kUp, kUp},
        {"forward against up", {0, -3, 0}, kUp, {0, -1, 0}},
        {"zero up", kRight, Vector3::zero(), kRight},
        {"forward backwards along a zero up", {0, 0, -1}, Vector3::zero(), {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(VectorNear(q * kForward, c.expectedForward));
    }
}

TEST(QuaternionTest, SlerpTakesTheShorterArcWithTClamped) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, kUp);
    // The same rotation as b, but its dot with a is negative. Interpolating without flipping the
    // sign would go the long way round and reach -135 degrees at the halfway point instead of 45.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    struct Case {
        const char* what;
        Quaternion from;
        Quaternion to;
        float t;
        Quaternion expected;
    };
    // From 170 to -170 is 20 degrees through 180, so halfway is 180 and not 0. In the equal and
    // nearly equal rows the angle between the ends is close to zero, where the usual slerp formula
    // divides by a vanishing sine.
    const Case cases[] = {
        {"halfway", a, b, 0.5f, Quaternion::AngleAxis(45, kUp)},
        {"a quarter", a, b, 0.25f, Quaternion::AngleAxis(22.5f, kUp)},
        {"t below 0 gives from", a, b, -1.0f, a},
        {"t above 1 gives to", a, b, 2.0f, b},
        {"negated target is the same rotation", a, negB, 0.5f, Quaternion::AngleAxis(45, kUp)},
        {"across 180 the short way", Quaternion::AngleAxis(170, kUp), Quaternion::AngleAxis(-170, kUp), 0.5f,
         Quaternion::AngleAxis(180, kUp)},
        {"equal rotations", b, b, 0.3f, b},
        {"a rotation and its negation", b, negB, 0.7f, b},
        {"nearly equal", a, Quaternion::AngleAxis(0.001f, kRight), 0.5f, Quaternion::AngleAxis(0.0005f, kRight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::Slerp(c.from, c.to, c.t);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(SameRotation(q, c.expected));
    }
}

TEST(QuaternionTest, DegenerateAxesAndVectorsGiveTheIdentity) {
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(VectorNear(Quaternion::AngleAxis(90, Vector3::zero()) * v, v));
    // An axis this short counts as zero and is not normalised into a usable direction.
    EXPECT_TRUE(VectorNear(Quaternion::AngleAxis(90, {0, 1e-7f, 0}) * v, v));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), kForward), Quaternion::identity());
    EXPECT_EQ(Quaternion::FromToRotation(kForward, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        const char* what;
        Vector3 from;
        Vector3 to;
    };
    // Opposite directions have a zero cross product and so give no axis. The two rows lie along z
    // and x, so a fixed fallback axis along either one would fail in one of them.
    const Case cases[] = {
        {"a right angle", kForward, kRight},      {"unnormalised", {0, 0, 5}, {0, -2, 2}},
        {"the same direction", kUp, {0, 3, 0}},   {"opposite directions", kForward, {0, 0, -1}},
        {"opposite along X", kRight, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(IsUnit(q));
        // Only the image of the from direction is checked, because a half turn between opposite
        // directions may use any perpendicular axis.
        EXPECT_TRUE(VectorNear(q * c.from.normalized(), c.to.normalized()));
    }
}
