#pragma once

#include <cstdint>

namespace platform {

// The frame clock. One clock per process; the frame loop advances it. Times add up in double, and
// every length and scale is bounded, so that the clock stays finite and exact to the frame over any
// run: at most kLongestFrame × kMaxTimeScale seconds a frame, float-finite after 1e35 frames.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333333f;
    // A frame (or fixed step) longer than this is no frame of a game: a paused debugger, a stopped
    // process. Real frame lengths beyond it count as this long.
    static constexpr float kLongestFrame = 10.0f;
    static constexpr float kMaxTimeScale = 100.0f;

    // Inside a fixed step this is the fixed step's length, otherwise the scaled frame delta.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    // Refuses a step that is not above 0 and at most kLongestFrame (error line, value unchanged).
    static bool setFixedDeltaTime(float seconds);
    // Scaled game time since start (at a fixed step, the time of that step).
    static float time();
    static float fixedTime();
    static float unscaledTime();
    static float timeScale();
    // Refuses a scale outside 0..kMaxTimeScale (or NaN) with one error line and keeps the old value.
    static bool setTimeScale(float scale);
    static std::int64_t frameCount();
    // Largest frame delta the clock accepts; longer frames are clamped to it.
    static float maximumDeltaTime();
    // Refuses a length that is not above 0 and at most kLongestFrame (error line, value unchanged).
    static bool setMaximumDeltaTime(float seconds);
    static bool inFixedStep();

    // Frame-loop side.
    static void Reset();
    // Starts a frame of this real length; returns the scaled delta after clamping.
    static float BeginFrame(float unscaledSeconds);
    static void BeginFixedStep(double fixedTime);
    static void EndFixedStep();
    static void EndFrame();
};

}  // namespace platform
