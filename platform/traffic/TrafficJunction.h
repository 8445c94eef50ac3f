#pragma once

#include "platform/core/Vector3.h"

namespace platform {

enum class JunctionRule { GiveWay, Signal };

// Where turns meet. A signal lets its two groups of streets go in turn; at a give-way junction the
// yielding streets wait for the others.
struct TrafficJunction {
    Vector3 center{};
    JunctionRule rule = JunctionRule::GiveWay;
    // Seconds into the signal's cycle at time 0, so that neighbouring signals do not switch together.
    float phaseOffset = 0.0f;
    int firstTurn = 0;
    int turnCount = 0;
    // Where this junction's turn-by-turn closest distances start in the graph's table.
    int firstDistance = 0;
};

}  // namespace platform
