#include "app/FrameClock.h"

float FrameClock::Next() {
    if (!replay_.empty()) return Replayed();
    if (!realTime_) return fixed_;
    const auto now = std::chrono::steady_clock::now();
    const float elapsed = started_ ? std::chrono::duration<float>(now - last_).count() : fixed_;
    started_ = true;
    last_ = now;
    // The engine's clock clamps long frames (a dragged window, a debugger stop).
    return elapsed > 0.0f ? elapsed : fixed_;
}

float FrameClock::Replayed() {
    while (nextReplay_ < replay_.size() && replay_[nextReplay_].frame <= frame_)
        fixed_ = replay_[nextReplay_++].seconds;
    ++frame_;
    return fixed_;
}
