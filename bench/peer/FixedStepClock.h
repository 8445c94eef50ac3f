#pragma once

namespace bench {

// The engine's rule for physics steps within frames, for the fleets stepped by Bullet directly: a step
// of fixed seconds whenever a whole one has accumulated (50 steps in 60 frames of a second).
class FixedStepClock {
public:
    explicit FixedStepClock(double fixed) : fixed_(fixed) {}

    // Steps due in a frame of dt seconds.
    int Advance(double dt) {
        accumulator_ += dt;
        int due = 0;
        while (accumulator_ + kTolerance >= fixed_) {
            accumulator_ -= fixed_;
            ++due;
        }
        return due;
    }
    double fixed() const { return fixed_; }

private:
    static constexpr double kTolerance = 1e-7;  // the engine's, against float drift
    double fixed_;
    double accumulator_ = 0.0;
};

}  // namespace bench
