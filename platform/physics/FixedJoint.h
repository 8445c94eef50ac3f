#pragma once

#include "platform/physics/Joint.h"

namespace platform {

template <typename T> class TypeBuilder;

// Holds the two bodies in the relative pose they had when the joint took hold.
class FixedJoint final : public Joint {
public:
    static void Reflect(TypeBuilder<FixedJoint>& t);

protected:
    JointAngularLimits angularLimits() const override { return {}; }
};

}  // namespace platform
