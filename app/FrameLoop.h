#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/FrameClock.h"

namespace platform {
class Engine;
}

// Runs the engine's frames, each as long as the clock gives (a fixed frame time as fast as they go, or
// real time): a given number, or until the game quits or the process gets SIGINT or SIGTERM (the run
// then ends whole, traces flushed).
class FrameLoop {
public:
    FrameLoop(platform::Engine& engine, FrameClock clock);

    // afterFrame runs after every frame; returning false stops the loop (a failed trace).
    void Run(std::optional<std::int64_t> frames, const std::function<bool()>& afterFrame);
    std::int64_t framesRun() const { return framesRun_; }
    bool interrupted() const { return interrupted_; }

private:
    bool KeepGoing(std::optional<std::int64_t> frames) const;

    platform::Engine& engine_;
    FrameClock clock_;
    std::int64_t framesRun_ = 0;
    bool interrupted_ = false;
};
