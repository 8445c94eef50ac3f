#pragma once

#include <chrono>

namespace platform {
class InputSystem;
}

// The length of each frame: fixed, or (in a window) the real time since the last frame began, unless
// the script that runs the input gives it (a recorded ride's dt lines).
class FrameClock {
public:
    FrameClock(float fixedDeltaTime, bool realTime) : fixed_(fixedDeltaTime), realTime_(realTime) {}

    // The length of the frame about to run; the first real-time frame is as long as the fixed one.
    // input may be null.
    float Next(platform::InputSystem* input);

private:
    float RealTime();

    float fixed_;
    bool realTime_;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};
