#pragma once

#include "platform/physics/Joint.h"

namespace platform {

// Holds the two bodies in the relative pose they had when the joint took hold.
class FixedJoint final : public Joint {
protected:
    JointAngularLimits angularLimits() const override { return {}; }
};

}  // namespace platform
