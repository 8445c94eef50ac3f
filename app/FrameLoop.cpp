/*
 * Runs frames one by one until the limit, a quit, a signal or afterFrame stops it. The signal
 * handler only sets a flag, which is read between frames, so a frame that has begun is finished.
 */
#include "app/FrameLoop.h"

#include <csignal>

#include "platform/scene/Engine.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) { gStopRequested = 1; }

// Catches SIGINT and SIGTERM for the length of a run, so that traces and logs end whole.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so that a signal arriving right after is not wiped
        // out.
        gStopRequested = 0;
        previousInt_ = std::signal(SIGINT, RequestStop);
        previousTerm_ = std::signal(SIGTERM, RequestStop);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*previousInt_)(int) = SIG_DFL;
    void (*previousTerm_)(int) = SIG_DFL;
};

}  // namespace

FrameLoop::FrameLoop(platform::Engine& engine, FrameClock clock) : engine_(engine), clock_(clock) {}

bool FrameLoop::KeepGoing(std::optional<std::int64_t> frames) const {
    // framesRun_ is not reset by Run, so the limit counts earlier runs too.
    if (frames && framesRun_ >= *frames) return false;
    return !engine_.quitRequested() && gStopRequested == 0;
}

void FrameLoop::Run(std::optional<std::int64_t> frames, const std::function<bool()>& afterFrame) {
    StopSignals signals;
    while (KeepGoing(frames)) {
        engine_.Frame(clock_.Next());
        ++framesRun_;
        if (!afterFrame()) return;
    }
    interrupted_ = gStopRequested != 0;
}
