#include "app/FrameLoop.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/scene/Engine.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) { gStopRequested = 1; }

// Catches SIGINT and SIGTERM for the length of a run, so that traces and logs end whole.
class StopSignals {
public:
    StopSignals() {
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

FrameLoop::FrameLoop(platform::Engine& engine, float deltaTime, bool realTime)
    : engine_(engine), deltaTime_(deltaTime), realTime_(realTime) {}

bool FrameLoop::KeepGoing(std::optional<std::int64_t> frames) const {
    if (frames && framesRun_ >= *frames) return false;
    return !engine_.quitRequested() && gStopRequested == 0;
}

void FrameLoop::Run(std::optional<std::int64_t> frames, const std::function<bool()>& afterFrame) {
    StopSignals signals;
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deltaTime_));
    auto next = Clock::now();
    while (KeepGoing(frames)) {
        engine_.Frame(deltaTime_);
        ++framesRun_;
        if (!afterFrame()) return;
        if (realTime_) {
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    interrupted_ = gStopRequested != 0;
}
