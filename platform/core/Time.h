#pragma once

#include <cstdint>

namespace platform {

// The frame clock. One clock per process; the frame loop advances it.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333333f;

    // Inside a fixed step this is the fixed step's length, otherwise the scaled frame delta.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    // Refuses a step that is not a finite positive number (error line, value unchanged).
    static bool setFixedDeltaTime(float seconds);
    // Scaled game time since start (at a fixed step, the time of that step).
    static float time();
    static float fixedTime();
    static float unscaledTime();
    static float timeScale();
    // Refuses a negative or non-finite scale with one error line and keeps the old value.
    static bool setTimeScale(float scale);
    static std::int64_t frameCount();
    // Largest frame delta the clock accepts; longer frames are clamped to it.
    static float maximumDeltaTime();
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
