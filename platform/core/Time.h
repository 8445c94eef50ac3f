#pragma once

#include <cstdint>

#include "platform/core/Clock.h"

namespace platform {

// The clock of the engine whose frame is running (or of the current engine between frames); see Clock.
namespace Time {

inline constexpr float kDefaultFixedDeltaTime = Clock::kDefaultFixedDeltaTime;
inline constexpr float kDefaultMaximumDeltaTime = Clock::kDefaultMaximumDeltaTime;
inline constexpr float kLongestFrame = Clock::kLongestFrame;
inline constexpr float kMaxTimeScale = Clock::kMaxTimeScale;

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
