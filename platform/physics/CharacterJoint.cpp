/*
 * Converts the joint's limits from degrees into the radian limits that Joint asks for. The x
 * components carry the twist range, and y and z carry the two swings, each mirrored around zero.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

namespace {
// A NaN or infinite angle becomes 0, so it never reaches the limits.
float Radians(float deg) { return std::isfinite(deg) ? deg * Mathf::Deg2Rad : 0.0f; }
float Swing(const SoftJointLimit& l) { return Radians(std::fabs(l.limit)); }
}  // namespace

JointAngularLimits CharacterJoint::angularLimits() const {
    const float lowTwist = Radians(lowTwistLimit.limit);
    const float highTwist = Radians(highTwistLimit.limit);
    JointAngularLimits l;
    // Ordering the twist limits matters because lower > upper would free the axis: 70 and -20
    // entered the wrong way round still give -20 to 70.
    l.lower = {std::min(lowTwist, highTwist), -Swing(swing1Limit), -Swing(swing2Limit)};
    l.upper = {std::max(lowTwist, highTwist), Swing(swing1Limit), Swing(swing2Limit)};
    // The twist axis has one bounciness for both ends, so the larger is used.
    l.bounciness = {std::max(lowTwistLimit.bounciness, highTwistLimit.bounciness), swing1Limit.bounciness,
                    swing2Limit.bounciness};
    return l;
}

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
    t.Base<Joint>()
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace platform
