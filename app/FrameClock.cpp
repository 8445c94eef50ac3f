#include "app/FrameClock.h"

#include "platform/input/InputSystem.h"

float FrameClock::Next(platform::InputSystem* input) {
    // Read even while a script sets the length, so that the first real frame after a replay is not as
    // long as the whole replay.
    const float real = realTime_ ? RealTime() : fixed_;
    if (input && input->scriptsFrameTime()) return input->FrameTime(fixed_);
    return real;
}

float FrameClock::RealTime() {
    const auto now = std::chrono::steady_clock::now();
    const float elapsed = started_ ? std::chrono::duration<float>(now - last_).count() : fixed_;
    started_ = true;
    last_ = now;
    // The engine's clock clamps long frames (a dragged window, a debugger stop).
    return elapsed > 0.0f ? elapsed : fixed_;
}
