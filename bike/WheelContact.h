#pragma once

#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Kestrel {

// What one wheel's ray found this step and what follows from it: the suspension's compression, the
// wheel's slips and the skidmark it leaves.
struct WheelContact {
    // From the wheel's mount down to the bottom of its travel; 0 until the first step.
    float rayLength = 0;
    // A wheel whose ray cannot be formed (angle at 90 degrees or more, radius 0) never touches ground.
    bool rayUsable = true;
    platform::RaycastHit hit;
    platform::Vector3 groundNormal;
    // 0 with the suspension fully out, 1 fully in.
    float compression = 0;
    float forwardSlip = 0;
    float sideSlip = 0;
    float totalSlip = 0;
    // The skidmark segment it added last, -1 for none.
    int skidmarkIndex = -1;
};

}  // namespace Kestrel
