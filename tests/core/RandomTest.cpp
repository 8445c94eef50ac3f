/*
 * Checks that the generator repeats its sequence for a given seed and that its draws stay within
 * half-open ranges, lower end included and upper end excluded. The seeds are fixed, so every run
 * sees the same numbers.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using platform::Random;

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint32_t> first, again, other;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextUInt());
        again.push_back(b.NextUInt());
        other.push_back(c.NextUInt());
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    // Seeding again after 100 draws must restart the sequence from its first number.
    a.Seed(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextUInt(), first[std::size_t(i)]) << "draw " << i;
}

TEST(RandomTest, RangeStaysInZeroToN) {
    Random r(7);
    // A range of 1 can only give 0, and INT_MAX tries the widest int range.
    for (int n : {1, 2, 3, 7, 1000, INT_MAX}) {
        SCOPED_TRACE(n);
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
    // Every value of a small range turns up.
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i) ++seen[std::size_t(r.Range(6))];
    for (int count : seen) EXPECT_GT(count, 0);
}

// Equal or reversed bounds return the first one: Range(4, 2) is 4.
TEST(RandomTest, AnEmptyRangeGivesItsLowerEnd) {
    Random r(1);
    EXPECT_EQ(r.Range(0), 0);
    EXPECT_EQ(r.Range(-5), 0);
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(4, 2), 4);
    for (int i = 0; i < 100; ++i) {
        const int v = r.Range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        const float f = r.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}
