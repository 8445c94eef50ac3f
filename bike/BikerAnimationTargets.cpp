/*
 * Registers the pose targets a bike offers, each under its member name, and holds no riding logic.
 */
#include "bike/BikerAnimationTargets.h"

#include "platform/reflect/TypeBuilder.h"

namespace Kestrel {

void BikerAnimationTargets::Reflect(platform::TypeBuilder<BikerAnimationTargets>& t) {
    using B = BikerAnimationTargets;
    // These names also appear in BikerAnimationController's registration, so a target renamed or
    // added here should be checked against that list. There they are Required because the rider
    // dereferences them each time a pose is chosen; here they are plain Fields, and this class
    // itself never follows the pointers, so an unset one stays null without effect in it.
    t.Field("hipIdleTarget", &B::hipIdleTarget)
        .Field("hipNormalSpeedTarget", &B::hipNormalSpeedTarget)
        .Field("hipHighSpeedTarget", &B::hipHighSpeedTarget)
        .Field("hipInAirTarget", &B::hipInAirTarget)
        .Field("hipReverseTarget", &B::hipReverseTarget)
        .Field("spineIdleTarget", &B::spineIdleTarget)
        .Field("spineNormalSpeedTarget", &B::spineNormalSpeedTarget)
        .Field("spineHighSpeedTarget", &B::spineHighSpeedTarget)
        .Field("spineReverseTarget", &B::spineReverseTarget)
        .Field("leftlegIdleTarget", &B::leftlegIdleTarget)
        .Field("leftlegInMotionTarget", &B::leftlegInMotionTarget)
        .Field("leftlegReverseTarget", &B::leftlegReverseTarget)
        .Field("rightlegIdleTarget", &B::rightlegIdleTarget)
        .Field("rightlegInMotionTarget", &B::rightlegInMotionTarget)
        .Field("rightlegReverseTarget", &B::rightlegReverseTarget)
        .Field("leftHandTarget", &B::leftHandTarget)
        .Field("rightHandTarget", &B::rightHandTarget)
        .Field("leftHandReverseTarget", &B::leftHandReverseTarget)
        .Field("rightHandReverseTarget", &B::rightHandReverseTarget);
}

}  // namespace Kestrel
