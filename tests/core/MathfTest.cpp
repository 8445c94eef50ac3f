/*
 * Checks scalar helpers for clamping, rounding, stepping and angles in degrees against tables of
 * hand-worked values. Each test loops over its rows and puts the inputs into the trace, so a
 * failure names its row. Whole-number results are compared exactly, and the angle results within a
 * small absolute tolerance.
 */
#include "platform/core/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace Mathf = platform::Mathf;

// With the bounds reversed the order of the tests decides the result: for 10 and 0, a value of 5
// is below lo and gives 10, while 20 passes that test and gives hi, 0.
TEST(MathfTest, ClampTestsTheLowerBoundFirst) {
    struct Case {
        float v, lo, hi, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        // lo above hi: below lo gives lo, otherwise above hi gives hi.
        {5, 10, 0, 10},
        {-5, 10, 0, 10},
        {20, 10, 0, 0},
        {10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Clamp(" << c.v << ", " << c.lo << ", " << c.hi << ")");
        EXPECT_EQ(Mathf::Clamp(c.v, c.lo, c.hi), c.expected);
        // The integer overload shares the table, which works because every entry is a whole
        // number.
        EXPECT_EQ(Mathf::Clamp(int(c.v), int(c.lo), int(c.hi)), int(c.expected));
    }
}

// NaN, infinities and values outside int give 0, because casting them to int is undefined
// behaviour. Floats just below 2147483648 are 128 apart, so 2147483520 is the largest that fits,
// while the negative end is exactly INT_MIN.
TEST(MathfTest, RoundToIntHalvesToEvenAndNeverCastsWhatDoesNotFit) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        int expected;
    };
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {std::nanf(""), 0},
        {inf, 0},
        {-inf, 0},
        {3e9f, 0},
        {-3e9f, 0},
        // The ends of int that a float can hold.
        {2147483520.0f, 2147483520},
        {2147483648.0f, 0},
        {-2147483648.0f, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected);
    }
}

TEST(MathfTest, MoveTowardsStepsButNeverPasses) {
    struct Case {
        float from, to, step, expected;
    };
    // The step is a size without direction: from 10 to 0 by 3 gives 7. A step longer than the
    // distance lands on the target.
    const Case cases[] = {
        {0, 10, 3, 3},
        {10, 0, 3, 7},
        {0, 10, 20, 10},
        {5, 5, 1, 5},
        {0.1f, 0.3f, 0.2f, 0.3f},
        {-1, -1.5f, 0.25f, -1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " by " << c.step);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.from, c.to, c.step), c.expected);
    }
}

// LerpAngle adds the wrapped difference and does not wrap the result: 350 -> 10 at 0.5 is 360.
TEST(MathfTest, LerpAngleTakesTheShortWayWithTClamped) {
    struct Case {
        float a, b, t, expected;
    };
    // From 720 to 10 the difference of -710 wraps to 10, so t = 1 gives 730. A t of 2 counts as 1,
    // hence 370 and not 390.
    const Case cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {350, 10, 0.25f, 355}, {0, 270, 0.5f, -45}, {-10, 10, 0.25f, -5},
        {350, 10, 2, 370},    {350, 10, -1, 350}, {720, 10, 1, 730},     {0, 90, 0.5f, 45},   {0, 180, 0.5f, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LerpAngle(" << c.a << ", " << c.b << ", " << c.t << ")");
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f);
    }
}

TEST(MathfTest, DeltaAngleWrapsIntoAHalfTurnEachWay) {
    struct Case {
        float a, b, expected;
    };
    // A half turn reads as +180 from either side: both 0 to 180 and 180 to 0 give 180, not -180.
    const Case cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 540, 180}, {0, 180, 180}, {180, 0, 180}, {-720, 90, 90}, {0, -190, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DeltaAngle(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f);
    }
}
