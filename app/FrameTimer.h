#pragma once

#include <chrono>
#include <cstdint>

#include "platform/scene/EngineSystem.h"

// Splits each frame's time between the simulation (input to the late step) and the drawing (the
// renderer and the end of the frame), summed over the run. Add it last, so that its late step follows
// every other system's and its end of frame follows the renderer.
class FrameTimer final : public platform::EngineSystem {
public:
    void OnFrameStart(platform::Engine&) override;
    void OnLateUpdate(platform::Engine&) override;
    void OnEndOfFrame(platform::Engine&) override;

    std::int64_t frames() const { return frames_; }
    double simulationSeconds() const { return simulation_; }
    double drawingSeconds() const { return drawing_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_{}, simulated_{};
    std::int64_t frames_ = 0;
    double simulation_ = 0.0, drawing_ = 0.0;
};
