/*
 * Checks vector maths against tables of inputs and expected results, with the cases gathered
 * around thresholds, rounding and zero vectors. The later tests cover the text form, which must
 * have two decimals and a point in every locale. The locale test changes process-wide state, so it
 * collects its results first, restores the state, and only then skips or asserts.
 */
#include "platform/core/Vector3.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/core/CoreExpect.h"

using pelmora_test::VectorNear;
using platform::Vector3;

TEST(Vector3Test, NormalizeGivesZeroAtOrBelowItsThreshold) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // The cases sit on both sides of the threshold: a length of 0.00001 still gives zero, while
    // 0.000011 gives a unit vector.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},         {{0, 0, -7}, {0, 0, -1}},       {{0.00001f, 0, 0}, Vector3::zero()},
        {{0, -0.00001f, 0}, Vector3::zero()}, {{0, 0.000011f, 0}, {0, 1, 0}}, {{0.00002f, 0, 0}, {1, 0, 0}},
        {Vector3::zero(), Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToString(c.v));
        EXPECT_TRUE(VectorNear(Vector3::Normalize(c.v), c.expected));
        EXPECT_TRUE(VectorNear(c.v.normalized(), c.expected));
    }
}

TEST(Vector3Test, ProjectOnPlaneRemovesTheNormalPart) {
    struct Case {
        const char* what;
        Vector3 v;
        Vector3 n;
        Vector3 expected;
    };
    // The part removed is n * dot(v, n) / dot(n, n), so the length of n does not matter. For the
    // slanted normal that is 3 / 2 * (1, 1, 0), leaving (-0.5, 0.5, 3). A zero normal has no
    // direction, so v comes back unchanged.
    const Case cases[] = {
        {"unit normal", {1, 2, 3}, {0, 1, 0}, {1, 0, 3}},
        {"long normal", {1, 2, 3}, {0, 2, 0}, {1, 0, 3}},
        {"slanted normal", {1, 2, 3}, {1, 1, 0}, {-0.5f, 0.5f, 3}},
        {"short normal is still a direction", {1, 2, 3}, {1e-4f, 0, 0}, {0, 2, 3}},
        {"v along the normal", {0, 5, 0}, {0, 1, 0}, Vector3::zero()},
        {"zero normal gives v", {1, 2, 3}, Vector3::zero(), {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(c.v, c.n), c.expected));
    }
}

TEST(Vector3Test, AngleIsClampedAndZeroForVanishingLengths) {
    struct Case {
        const char* what;
        Vector3 a;
        Vector3 b;
        float expected;
        // Differs by case because acos is steep near 0 and 180 degrees: a cosine off by 6e-8
        // already moves the angle by about 0.02 degrees.
        float tol;
    };
    const Vector3 odd{0.1f, 0.7f, -0.3f};
    // The product of both lengths decides whether an angle is measured, not each length alone:
    // 1e-7 * 1e-7 = 1e-14 is enough, while 1 * 1e-16 is not.
    const Case cases[] = {
        {"right angle", {1, 0, 0}, {0, 3, 0}, 90, 1e-4f},
        {"opposite", {0, 0, 2}, {0, 0, -5}, 180, 1e-4f},
        {"45 degrees", {1, 0, 0}, {1, 1, 0}, 45, 1e-4f},
        // The quotient rounds past 1 here; without the clamp acos gives NaN.
        {"same vector", odd, odd, 0, 0.03f},
        {"opposite of itself", odd, -odd, 180, 0.03f},
        {"product 1e-14 is measured", {1e-7f, 0, 0}, {0, 1e-7f, 0}, 90, 1e-3f},
        {"product 1e-16 counts as 0", {1e-8f, 0, 0}, {0, 1e-8f, 0}, 0, 0},
        {"one long, one tiny", {1, 0, 0}, {0, 1e-16f, 0}, 0, 0},
        {"zero vector", Vector3::zero(), {1, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float angle = Vector3::Angle(c.a, c.b);
        ASSERT_TRUE(std::isfinite(angle));
        EXPECT_NEAR(angle, c.expected, c.tol);
    }
}

TEST(Vector3Test, MoveTowardsStepsButNeverPasses) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float step;
        Vector3 expected;
    };
    // The way from the origin to (3, 4, 0) is 5 long, so a step of 2 covers 2/5 of it: (1.2, 1.6,
    // 0). Equal points have no direction to move in and must stay put. In the last case the step
    // is about the whole distance, sqrt(0.08), so rounding decides which side it falls on.
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 2, {1.2f, 1.6f, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
        {{0, 0, 0}, {3, 4, 0}, 100, {3, 4, 0}},
        {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
        {{0.1f, 0.2f, 0.3f}, {0.3f, 0.2f, 0.1f}, 0.2828427f, {0.3f, 0.2f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::ToString(c.to));
        const Vector3 r = Vector3::MoveTowards(c.from, c.to, c.step);
        EXPECT_TRUE(VectorNear(r, c.expected));
        // The remaining way turns against the whole way once r is past the target, which makes the
        // product negative. This catches an overshoot small enough for VectorNear to accept.
        EXPECT_GE(Vector3::Dot(c.to - r, c.to - c.from), 0.0f) << "passed the target";
    }
}

namespace {

// Builds a comma-decimal locale into a temporary folder when the machine has none installed.
bool UseCommaDecimalLocale(const std::filesystem::path& scratch) {
    // setlocale returns null and changes nothing for a name that is not installed, so trying
    // several spellings does no harm.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) return true;
    std::filesystem::create_directories(scratch);
    const std::string cmd = "localedef -i de_DE -f ISO-8859-1 '" + (scratch / "de_DE").string() + "' >/dev/null 2>&1";
    // -1 means the command could not be run at all. A localedef that ran and failed shows up
    // below, when setlocale does not find the locale.
    if (std::system(cmd.c_str()) == -1) return false;
    setenv("LOCPATH", scratch.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE") != nullptr;
}

}  // namespace

TEST(Vector3Test, TextHasTwoDecimalsAndAPoint) {
    struct Case {
        Vector3 v;
        const char* expected;
    };
    // A small negative such as -0.001 rounds to zero and must print without a minus sign.
    const Case cases[] = {
        {{12, 0.5f, -3.25f}, "(12.00, 0.50, -3.25)"},
        {Vector3::zero(), "(0.00, 0.00, 0.00)"},
        {{-0.001f, 0.004f, 1234567}, "(0.00, 0.00, 1234567.00)"},
        {{-1.999f, 0.01f, 100.126f}, "(-2.00, 0.01, 100.13)"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ToString(c.v), c.expected);

    // A caller's short buffer gets a terminated prefix and the full length.
    char shortBuf[8];
    // The result is 20, the length of the whole text without its terminator, although the buffer
    // holds only seven characters and the terminator.
    EXPECT_EQ(platform::FormatVector({12, 0.5f, -3.25f}, shortBuf, sizeof shortBuf), 20);
    EXPECT_STREQ(shortBuf, "(12.00,");
}

TEST(Vector3Test, TextIgnoresACommaDecimalLocale) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("pelmora-locale-" + std::to_string(::getpid()));
    const bool switched = UseCommaDecimalLocale(scratch);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 3.25);
    const std::string text = platform::ToString({12, 0.5f, -3.25f});
    // Restored before the skip and the assertions below, as either can leave the test early and
    // the comma locale would then reach later tests.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(scratch);
    if (!switched) GTEST_SKIP() << "no comma-decimal locale could be installed or built";
    ASSERT_STREQ(printed, "3,25") << "the locale did not take effect";
    EXPECT_EQ(text, "(12.00, 0.50, -3.25)");
}
