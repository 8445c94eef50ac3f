#pragma once

namespace Kestrel {

// A burnout: throttle and reverse held with both wheels down spin the bike about its front wheel,
// fading in over the bike's burnout smoothness.
struct BurnoutState {
    bool active = false;
    // Steering during the burnout turns the bike.
    bool rotating = false;
    // 0 to 1 as the rotation fades in.
    float fade = 0;
    // Degrees this fixed step, and -1 (left) or 1 (right).
    float rotationAmount = 0;
    float rotationDirection = 0;
};

}  // namespace Kestrel
