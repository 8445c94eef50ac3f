/*
 * Checks the clock's settings and turns each real frame length into scaled and unscaled time. The
 * setters refuse bad values and leave the old setting in place. BeginFrame reads the cap and scale
 * when called, so later changes count from the next frame.
 */
#include "platform/core/Clock.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {
bool FinitePositive(float v) { return std::isfinite(v) && v > 0.0f; }
// NaN fails both comparisons.
bool FrameLength(float v) { return v > 0.0f && v <= Clock::kLongestFrame; }
}  // namespace

bool Clock::setFixedDeltaTime(float seconds) {
    if (!FrameLength(seconds)) {
        Log::ErrorF("Time.fixedDeltaTime must be above 0 and at most %g s, got %g; keeping %g", double(kLongestFrame),
                    double(seconds), double(fixedDelta_));
        return false;
    }
    fixedDelta_ = seconds;
    return true;
}

bool Clock::setTimeScale(float scale) {
    // The negated range also refuses NaN; 0 passes and stops scaled time.
    if (!(scale >= 0.0f && scale <= kMaxTimeScale)) {
        Log::ErrorF("Time.timeScale must be from 0 to %g, got %g; keeping %g", double(kMaxTimeScale), double(scale),
                    double(scale_));
        return false;
    }
    scale_ = scale;
    return true;
}

bool Clock::setMaximumDeltaTime(float seconds) {
    if (!FrameLength(seconds)) {
        Log::ErrorF("Time.maximumDeltaTime must be above 0 and at most %g s, got %g", double(kLongestFrame),
                    double(seconds));
        return false;
    }
    maxDelta_ = seconds;
    return true;
}

float Clock::BeginFrame(float unscaledSeconds) {
    // A zero, negative or non-finite length becomes a 0 s frame.
    const float real = FinitePositive(unscaledSeconds) ? std::fmin(unscaledSeconds, kLongestFrame) : 0.0f;
    unscaledDelta_ = real;
    // Capped before scaling: 1 s with a 0.25 s maximum at scale 2 gives 0.5 s.
    delta_ = std::fmin(real, maxDelta_) * scale_;
    unscaledTime_ += real;
    time_ += delta_;
    return delta_;
}

}  // namespace platform
