/*
 * Checks a curve through timed keys: its shape between keys, its values outside them, and how keys
 * are ordered. The numbers in a key are time, value, incoming tangent and outgoing tangent, with
 * the tangents zero when left out. Most tests build a curve and hand a list of times and expected
 * values to ExpectSamples.
 */
#include "platform/core/ResponseCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Keyframe;
using platform::ResponseCurve;

namespace {

struct Sample {
    float t;
    float expected;
};

void ExpectSamples(const ResponseCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "t = " << s.t);
        EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f);
    }
}

}  // namespace

// Zero tangents: the segment is value0 + (value1 - value0) * (3s^2 - 2s^3).
TEST(ResponseCurveTest, KeysWithoutTangentsEaseInAndOut) {
    // Position s runs from 0 to 1 within a segment. In the second one t = 1.5 is s = (1.5 - 1) / 2
    // = 0.25, where the easing weight is 0.1875 - 0.03125 = 0.15625.
    const ResponseCurve curve{{0, 0}, {1, 10}, {3, 4}};
    ExpectSamples(curve, {
                             {0, 0},
                             {1, 10},
                             {3, 4},
                             {0.25f, 1.5625f},  // 10 * 0.15625
                             {0.5f, 5},
                             {2, 7},           // halfway down the second segment
                             {1.5f, 9.0625f},  // 10 - 6 * 0.15625
                         });
}

// Hermite with tangents, keys (0, 0, out 2) and (2, 1, in 0.5): dt = 2 scales both tangents.
TEST(ResponseCurveTest, TangentsShapeTheSegment) {
    // The first value is 0, so its term drops out of the sums below. At t = 0.5, s is 0.25 and the
    // terms are 0.5625 + 0.15625 - 0.046875.
    const ResponseCurve curve{{0, 0, 0, 2}, {2, 1, 0.5f, 0}};
    ExpectSamples(curve, {
                             {0, 0},
                             {2, 1},
                             {1, 0.875f},        // 0.125*2*2 + 0.5*1 - 0.125*2*0.5
                             {0.5f, 0.671875f},  // 0.140625*2*2 + 0.15625*1 - 0.046875*2*0.5
                         });
}

TEST(ResponseCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    const float inf = std::numeric_limits<float>::infinity();
    // The slope of 5 at both keys shapes only the inside; outside, the curve is flat and does not
    // run on along it.
    const ResponseCurve curve{{1, 3, 0, 5}, {2, 7, 5, 0}};
    ExpectSamples(curve, {{0, 3}, {-100, 3}, {2.5f, 7}, {1e9f, 7}, {inf, 7}, {-inf, 3}});
    // NaN compares false with every key time, so it needs a defined answer: the first key's value.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 3.0f);

    const ResponseCurve single{{0.5f, -2}};
    ExpectSamples(single, {{0, -2}, {0.5f, -2}, {9, -2}});
}

TEST(ResponseCurveTest, AnEmptyCurveIsZeroEverywhere) {
    const ResponseCurve curve;
    EXPECT_EQ(curve.Evaluate(0), 0.0f);
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0.0f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(ResponseCurveTest, KeysAtOneTimeGiveTheLaterKeysValue) {
    // A step at t = 1: just before it the first segment, at and after it the later key.
    const ResponseCurve step{{0, 0}, {1, 5}, {1, 9}, {2, 9}};
    ExpectSamples(step, {{1, 9}, {1.5f, 9}, {0.5f, 2.5f}});
    EXPECT_NEAR(step.Evaluate(0.9999f), 5.0f, 1e-3f);

    const ResponseCurve atEnd{{0, 0}, {1, 5}, {1, 9}};
    ExpectSamples(atEnd, {{1, 9}, {2, 9}});

    const ResponseCurve atStart{{0, 3}, {0, 7}, {1, 7}};
    ExpectSamples(atStart, {{0, 7}, {0.5f, 7}});
}

TEST(ResponseCurveTest, KeysAreSortedByTimeKeepingTheOrderOfEqualTimes) {
    const ResponseCurve curve{{1, 10}, {0, 0}};
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    ExpectSamples(curve, {{0.5f, 5}, {0, 0}, {1, 10}});

    // The later of two keys at one time is the later one given.
    ResponseCurve added{{1, 9}, {0, 0}};
    // The new key follows the existing one at t = 1, so the value there is 5. The segment before
    // it still ends at the earlier key, which gives 9 / 2 = 4.5 at t = 0.5.
    added.AddKey({1, 5});
    ExpectSamples(added, {{1, 5}, {0.5f, 4.5f}});

    ResponseCurve set;
    set.SetKeys({{3, 4}, {1, 10}, {0, 0}});
    ExpectSamples(set, {{2, 7}, {0.5f, 5}});
}

TEST(ResponseCurveTest, AnInfiniteTangentHoldsTheLeftValue) {
    // Put into the Hermite formula, an infinite tangent would give no finite value at t = 0.5. The
    // segment instead stays at 1 until the next key takes over at t = 1.
    const ResponseCurve curve{{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 2}};
    ExpectSamples(curve, {{0.5f, 1}, {1, 2}});
}
