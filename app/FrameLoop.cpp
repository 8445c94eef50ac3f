/*
 * Runs frames until a limit, a quit, a signal or a false afterFrame ends them. The signal handler
 * only sets a flag that Step reads between frames, and over_ makes the end final.
 */
#include "app/FrameLoop.h"

#include <csignal>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) { gStopRequested = 1; }

}  // namespace

FrameLoop::FrameLoop(platform::Engine& engine, FrameClock clock, std::optional<std::int64_t> frames,
                     std::function<bool()> afterFrame)
    : engine_(engine), clock_(clock), frames_(frames), afterFrame_(std::move(afterFrame)) {
    // Cleared before the handlers go in, so a signal that ended an earlier loop cannot stop this
    // one.
    gStopRequested = 0;
    previousInt_ = std::signal(SIGINT, RequestStop);
    previousTerm_ = std::signal(SIGTERM, RequestStop);
}

FrameLoop::~FrameLoop() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
}

bool FrameLoop::KeepGoing() const {
    if (frames_ && framesRun_ >= *frames_) return false;
    return !engine_.quitRequested() && gStopRequested == 0;
}

void FrameLoop::Run() {
    while (Step()) {}
}

bool FrameLoop::Step() {
    if (over_) return false;
    if (!KeepGoing()) {
        interrupted_ = gStopRequested != 0;
        over_ = true;
        return false;
    }
    engine_.Frame(clock_.Next(engine_.GetSystem<platform::InputSystem>()));
    ++framesRun_;
    // The frame is already counted, and interrupted_ stays false on this way out.
    if (!afterFrame_()) over_ = true;
    return !over_;
}
