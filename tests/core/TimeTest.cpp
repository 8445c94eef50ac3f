/*
 * Drives the process-wide clock through its setters, BeginFrame and the fixed step calls, and
 * checks the values read back. Refused settings must leave the old value in place and log an
 * error, which the tests see through the log capture. Clock and log are global state, so the
 * fixture resets the clock before and after each test and closes the capture it opened.
 */
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace Log = platform::Log;
using platform::LogLevel;
namespace Time = platform::Time;

namespace {

class TimeTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Log::SetStderrEnabled(false);
        Log::BeginCapture();
    }
    void TearDown() override {
        Log::EndCapture();
        Log::SetStderrEnabled(true);
        Time::Reset();
    }
};

}  // namespace

TEST_F(TimeTest, StartsWithTheDefaultClock) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(TimeTest, RefusesABadTimeScaleWithOneErrorAndKeepsTheOldOne) {
    // Starts from a value other than the default 1, so a refused call that fell back to the
    // default would be noticed too.
    ASSERT_TRUE(Time::setTimeScale(0.5f));
    // NaN compares false with every bound, so a plain "below the minimum or above the maximum"
    // check would let it through.
    for (float bad : {-1.0f, -0.0001f, std::nanf(""), std::numeric_limits<float>::infinity(), 100.01f,
                      std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(bad);
        Log::ClearCaptured();
        EXPECT_FALSE(Time::setTimeScale(bad));
        EXPECT_EQ(Time::timeScale(), 0.5f);
        // This has to stop the test on failure, because the next line indexes the first captured
        // entry.
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
    }
    Log::ClearCaptured();
    // Zero is the lowest accepted scale: it is stored and logs nothing.
    EXPECT_TRUE(Time::setTimeScale(0.0f));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(TimeTest, RefusesAFixedStepOrLongestFrameOutsideAFrameLength) {
    for (float bad : {0.0f, -0.02f, std::nanf(""), 10.001f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(bad);
        Log::ClearCaptured();
        EXPECT_FALSE(Time::setFixedDeltaTime(bad));
        EXPECT_FALSE(Time::setMaximumDeltaTime(bad));
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), Time::kDefaultMaximumDeltaTime);
        // Two refused calls since the capture was cleared must add up to two errors.
        EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 2);
    }
    EXPECT_TRUE(Time::setFixedDeltaTime(0.01f));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_TRUE(Time::setMaximumDeltaTime(Time::kLongestFrame));
}

TEST_F(TimeTest, TheClockStaysFiniteAtItsLargestSettings) {
    ASSERT_TRUE(Time::setMaximumDeltaTime(Time::kLongestFrame));
    ASSERT_TRUE(Time::setTimeScale(Time::kMaxTimeScale));
    // A real frame far beyond a frame's length counts as the longest frame.
    EXPECT_FLOAT_EQ(Time::BeginFrame(std::numeric_limits<float>::max()), Time::kLongestFrame * Time::kMaxTimeScale);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kLongestFrame);
    for (int i = 0; i < 1000; ++i) Time::BeginFrame(std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(Time::time(), 1001.0f * Time::kLongestFrame * Time::kMaxTimeScale);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1001.0f * Time::kLongestFrame);
}

TEST_F(TimeTest, ALongRunKeepsEveryFramesTime) {
    // Summed in float, every 0.1 s frame would add 0.125 s once the clock passes 2^19 s (six days).
    constexpr int kFrames = 10'000'000;
    for (int i = 0; i < kFrames; ++i) Time::BeginFrame(0.1f);
    // The expected sum uses double(0.1f), since 0.1f is slightly more than 0.1. The tolerance
    // 0.0625 is the gap between neighbouring floats near one million seconds, so a single rounding
    // passes.
    EXPECT_NEAR(Time::time(), double(kFrames) * double(0.1f), 0.0625);
    EXPECT_NEAR(Time::unscaledTime(), double(kFrames) * double(0.1f), 0.0625);
}

TEST_F(TimeTest, AFrameIsClampedThenScaled) {
    Time::setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::BeginFrame(1.0f), Time::maximumDeltaTime() * 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::BeginFrame(0.1f), 0.05f);
    // NaN and negative lengths count as frames of zero seconds, so the total checked below comes
    // from the first two frames alone.
    EXPECT_EQ(Time::BeginFrame(std::nanf("")), 0.0f);
    EXPECT_EQ(Time::BeginFrame(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), Time::maximumDeltaTime() * 0.5f + 0.05f);

    // Inside a fixed step, deltaTime is the step's length.
    Time::BeginFixedStep(0.02);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    // Inside the step, time() gives the fixed clock's 0.02 and not the frame total checked above.
    EXPECT_FLOAT_EQ(Time::time(), 0.02f);
    Time::EndFixedStep();
    // After the step, deltaTime is the last frame's again, which was 0 because that frame was
    // given -1.
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}
