#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace Log = platform::Log;
using platform::LogLevel;
using platform::Time;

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
    ASSERT_TRUE(Time::setTimeScale(0.5f));
    for (float bad : {-1.0f, -0.0001f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        Log::ClearCaptured();
        EXPECT_FALSE(Time::setTimeScale(bad));
        EXPECT_EQ(Time::timeScale(), 0.5f);
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
    }
    Log::ClearCaptured();
    EXPECT_TRUE(Time::setTimeScale(0.0f));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(TimeTest, RefusesAFixedStepThatIsNotFinitePositive) {
    for (float bad : {0.0f, -0.02f, std::nanf("")}) {
        SCOPED_TRACE(bad);
        Log::ClearCaptured();
        EXPECT_FALSE(Time::setFixedDeltaTime(bad));
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 1);
    }
    EXPECT_TRUE(Time::setFixedDeltaTime(0.01f));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST_F(TimeTest, AFrameIsClampedThenScaled) {
    Time::setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::BeginFrame(1.0f), Time::maximumDeltaTime() * 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::BeginFrame(0.1f), 0.05f);
    EXPECT_EQ(Time::BeginFrame(std::nanf("")), 0.0f);
    EXPECT_EQ(Time::BeginFrame(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), Time::maximumDeltaTime() * 0.5f + 0.05f);

    // Inside a fixed step, deltaTime is the step's length.
    Time::BeginFixedStep(0.02);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::time(), 0.02f);
    Time::EndFixedStep();
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}
