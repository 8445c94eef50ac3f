/*
 * Reads the clock at three points of each frame and adds the two gaps between them to running
 * totals.
 */
#include "app/FrameTimer.h"

void FrameTimer::OnFrameStart(platform::Engine&) { start_ = Clock::now(); }

void FrameTimer::OnLateUpdate(platform::Engine&) {
    simulated_ = Clock::now();
    simulation_ += std::chrono::duration<double>(simulated_ - start_).count();
}

void FrameTimer::OnEndOfFrame(platform::Engine&) {
    drawing_ += std::chrono::duration<double>(Clock::now() - simulated_).count();
    ++frames_;
}
