#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/SoftJointLimit.h"

namespace platform {

template <typename T> class TypeBuilder;

// A ragdoll joint: twist about axis between lowTwistLimit and highTwistLimit, swing about swingAxis
// within swing1Limit and about the third axis within swing2Limit (degrees, each swing symmetric).
class CharacterJoint final : public Joint {
public:
    static void Reflect(TypeBuilder<CharacterJoint>& t);

    Vector3 swingAxis{0.0f, 1.0f, 0.0f};
    SoftJointLimit lowTwistLimit{-20.0f, 0.0f};
    SoftJointLimit highTwistLimit{70.0f, 0.0f};
    SoftJointLimit swing1Limit{40.0f, 0.0f};
    SoftJointLimit swing2Limit{40.0f, 0.0f};

protected:
    Vector3 secondaryAxis() const override { return swingAxis; }
    JointAngularLimits angularLimits() const override;
};

}  // namespace platform
