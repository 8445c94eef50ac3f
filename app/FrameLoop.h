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
// then ends whole, traces flushed). Those signals are caught while the loop lives. Frames run all at
// once (Run) or one at a time (Step) for a caller that must give control back between them, as a
// browser's animation frames do.
class FrameLoop {
public:
    // afterFrame runs after every frame; returning false stops the loop (a failed trace).
    FrameLoop(platform::Engine& engine, FrameClock clock, std::optional<std::int64_t> frames,
              std::function<bool()> afterFrame);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void Run();
    // Runs the next frame; false (and no frame) once the run is over.
    bool Step();
    std::int64_t framesRun() const { return framesRun_; }
    bool interrupted() const { return interrupted_; }

private:
    bool KeepGoing() const;

    platform::Engine& engine_;
    FrameClock clock_;
    std::optional<std::int64_t> frames_;
    std::function<bool()> afterFrame_;
    std::int64_t framesRun_ = 0;
    bool interrupted_ = false;
    bool over_ = false;
    void (*previousInt_)(int) = nullptr;
    void (*previousTerm_)(int) = nullptr;
};
