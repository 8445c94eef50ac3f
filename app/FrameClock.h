#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

// The length of each frame: fixed, or (in a window) the real time since the last frame began, or
// what a replayed ride's dt lines give (each holds until the next; before the first, the fixed one).
class FrameClock {
public:
    FrameClock(float fixedDeltaTime, bool realTime) : fixed_(fixedDeltaTime), realTime_(realTime) {}

    // Sorted by frame, as an input script gives them; replaces the other sources.
    void Replay(std::vector<platform::InputEvent> frameTimes) { replay_ = std::move(frameTimes); }

    // The length of the frame about to run; the first real-time frame is as long as the fixed one.
    float Next();

private:
    float Replayed();

    float fixed_;
    bool realTime_;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
    std::vector<platform::InputEvent> replay_;
    std::size_t nextReplay_ = 0;
    std::int64_t frame_ = 0;
};
