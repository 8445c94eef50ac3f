#pragma once

#include <cmath>

namespace bench {

// The controls every benchmark vehicle gets: full throttle with a slow weave of the steering, and a
// second of brake every nine seconds, shifted in time by each vehicle's phase.
struct WeaveControls {
    float throttle = 0.0f;
    float brake = 0.0f;
    int steer = 0;  // -1 left, 0 straight, 1 right

    static WeaveControls At(float seconds, float phase) {
        const float s = std::sin(seconds * 0.7f + phase);
        const bool braking = std::fmod(seconds + phase, 9.0f) > 8.0f;
        WeaveControls c;
        c.throttle = braking ? 0.0f : 1.0f;
        c.brake = braking ? 1.0f : 0.0f;
        c.steer = s < -0.5f ? -1 : (s > 0.5f ? 1 : 0);
        return c;
    }
};

}  // namespace bench
