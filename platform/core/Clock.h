#pragma once

#include <cstdint>

namespace platform {

// One engine's frame clock; Time reads the clock of the engine whose frame is running. Times add up in
// double, and every length and scale is bounded, so that the clock stays finite and exact to the frame
// over any run: at most kLongestFrame × kMaxTimeScale seconds a frame, float-finite after 1e35 frames.
class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 0.3333333f;
    // A frame (or fixed step) longer than this is no frame of a game: a paused debugger, a stopped
    // process. Real frame lengths beyond it count as this long.
    static constexpr float kLongestFrame = 10.0f;
    static constexpr float kMaxTimeScale = 100.0f;

    float deltaTime() const { return inFixed_ ? fixedDelta_ : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return fixedDelta_; }
    float time() const { return float(inFixed_ ? fixedTime_ : time_); }
    float fixedTime() const { return float(fixedTime_); }
    float unscaledTime() const { return float(unscaledTime_); }
    float timeScale() const { return scale_; }
    std::int64_t frameCount() const { return frames_; }
    float maximumDeltaTime() const { return maxDelta_; }
    bool inFixedStep() const { return inFixed_; }

    // Each refuses a value out of range with one error line and keeps the old one.
    bool setFixedDeltaTime(float seconds);
    bool setTimeScale(float scale);
    bool setMaximumDeltaTime(float seconds);

    void Reset() { *this = Clock{}; }
    // Time and frames from zero again; the fixed step, the longest frame and the time scale, which the
    // scene sets up, stay.
    void Restart() {
        Clock fresh;
        fresh.fixedDelta_ = fixedDelta_;
        fresh.maxDelta_ = maxDelta_;
        fresh.scale_ = scale_;
        *this = fresh;
    }
    // Starts a frame of this real length; returns the scaled delta after clamping.
    float BeginFrame(float unscaledSeconds);
    void BeginFixedStep(double fixedTime) {
        fixedTime_ = fixedTime;
        inFixed_ = true;
    }
    void EndFixedStep() { inFixed_ = false; }
    void EndFrame() { ++frames_; }

private:
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float fixedDelta_ = kDefaultFixedDeltaTime;
    float maxDelta_ = kDefaultMaximumDeltaTime;
    float scale_ = 1.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    std::int64_t frames_ = 0;
    bool inFixed_ = false;
};

}  // namespace platform
