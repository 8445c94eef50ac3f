/*
 * Keeps the process's frame clock in one Clock that every function here reaches through C().
 * BeginFrame sets the deltas and advances the running times, and EndFrame counts the frame.
 * Between BeginFixedStep and EndFixedStep, deltaTime and time report the fixed step instead, so
 * the two calls must be paired.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float fixedDelta = Time::kDefaultFixedDeltaTime;
    float maxDelta = Time::kDefaultMaximumDeltaTime;
    float scale = 1.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frames = 0;
    bool inFixed = false;
};
Clock& C() {
    static Clock clock;
    return clock;
}
bool FinitePositive(float v) { return std::isfinite(v) && v > 0.0f; }
// NaN fails both comparisons.
bool FrameLength(float v) { return v > 0.0f && v <= Time::kLongestFrame; }
}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDelta : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
// The sums stay in double and are narrowed only on return, so rounding does not build up from
// frame to frame.
float Time::time() { return float(C().inFixed ? C().fixedTime : C().time); }
float Time::fixedTime() { return float(C().fixedTime); }
float Time::unscaledTime() { return float(C().unscaledTime); }
float Time::timeScale() { return C().scale; }
std::int64_t Time::frameCount() { return C().frames; }
float Time::maximumDeltaTime() { return C().maxDelta; }
bool Time::inFixedStep() { return C().inFixed; }

bool Time::setFixedDeltaTime(float seconds) {
    if (!FrameLength(seconds)) {
        Log::ErrorF("Time.fixedDeltaTime must be above 0 and at most %g s, got %g; keeping %g", double(kLongestFrame),
                    double(seconds), double(C().fixedDelta));
        return false;
    }
    C().fixedDelta = seconds;
    return true;
}

bool Time::setTimeScale(float scale) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= 0.0f && scale <= kMaxTimeScale)) {
        Log::ErrorF("Time.timeScale must be from 0 to %g, got %g; keeping %g", double(kMaxTimeScale), double(scale),
                    double(C().scale));
        return false;
    }
    C().scale = scale;
    return true;
}

bool Time::setMaximumDeltaTime(float seconds) {
    if (!FrameLength(seconds)) {
        Log::ErrorF("Time.maximumDeltaTime must be above 0 and at most %g s, got %g", double(kLongestFrame),
                    double(seconds));
        return false;
    }
    C().maxDelta = seconds;
    return true;
}

// Restores the default fixed step, maximum delta and scale as well as zeroing the times.
void Time::Reset() { C() = Clock{}; }

float Time::BeginFrame(float unscaledSeconds) {
    Clock& c = C();
    // A zero, negative, infinite or NaN length counts as 0, so no time passes in that frame.
    const float real = FinitePositive(unscaledSeconds) ? std::fmin(unscaledSeconds, kLongestFrame) : 0.0f;
    c.unscaledDelta = real;
    // The clamp comes before the scale, so the result can exceed maxDelta: 0.5 s at scale 2 with
    // the default limit gives about 0.667, while unscaledDelta stays 0.5.
    c.delta = std::fmin(real, c.maxDelta) * c.scale;
    c.unscaledTime += real;
    c.time += c.delta;
    return c.delta;
}

void Time::BeginFixedStep(double fixedTime) {
    C().fixedTime = fixedTime;
    C().inFixed = true;
}

void Time::EndFixedStep() { C().inFixed = false; }

void Time::EndFrame() { ++C().frames; }

}  // namespace platform
