#pragma once

#include <cstdint>

namespace platform {

// The frame clock. One clock per process; the frame loop advances it. Times add up in double, and
// every length and scale is bounded, so that the clock stays finite and exact to the frame over any
// run: at most kLongestFrame × kMaxTimeScale seconds a frame, float-finite after 1e35 frames.
namespace Time {

inline constexpr float kDefaultFixedDeltaTime = 0.02f;
inline constexpr float kDefaultMaximumDeltaTime = 0.3333333f;
// A frame (or fixed step) longer than this is no frame of a game: a paused debugger, a stopped
// process. Real frame lengths beyond it count as this long.
inline constexpr float kLongestFrame = 10.0f;
inline constexpr float kMaxTimeScale = 100.0f;

// Inside a fixed step this is the fixed step's length, otherwise the scaled frame delta.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
// Refuses a step that is not above 0 and at most kLongestFrame (error line, value unchanged).
bool setFixedDeltaTime(float seconds);
// Scaled game time since start (at a fixed step, the time of that step).
float time();
float fixedTime();
float unscaledTime();
float timeScale();
// Refuses a scale outside 0..kMaxTimeScale (or NaN) with one error line and keeps the old value.
bool setTimeScale(float scale);
std::int64_t frameCount();
// Largest frame delta the clock accepts; longer frames are clamped to it.
float maximumDeltaTime();
// Refuses a length that is not above 0 and at most kLongestFrame (error line, value unchanged).
bool setMaximumDeltaTime(float seconds);
bool inFixedStep();

// Frame-loop side.
void Reset();
// Starts a frame of this real length; returns the scaled delta after clamping.
float BeginFrame(float unscaledSeconds);
void BeginFixedStep(double fixedTime);
void EndFixedStep();
void EndFrame();

}  // namespace Time

}  // namespace platform
