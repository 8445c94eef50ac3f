/*
 * Registers a rider's rig record with the type system: first the constraints, then the targets and
 * hints that belong to them.
 */
#include "bike/BikerRigReferences.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/MultiAimConstraint.h"
#include "platform/rig/MultiParentConstraint.h"
#include "platform/rig/MultiRotationConstraint.h"
#include "platform/rig/TwoBoneIKConstraint.h"

namespace Kestrel {

void BikerRigReferences::Reflect(platform::TypeBuilder<BikerRigReferences>& t) {
    using B = BikerRigReferences;
    // The constraint members point to four different platform types, which the class's header only
    // forward declares; their full definitions come from the rig headers included above.
    // Everything is a plain Field, including the hints. A new member needs its own entry in this
    // chain, since nothing here picks members up by itself.
    t.Field("hipRig", &B::hipRig)
        .Field("spineRootRig", &B::spineRootRig)
        .Field("spineTipRig", &B::spineTipRig)
        .Field("RightLegRig", &B::RightLegRig)
        .Field("LeftLegRig", &B::LeftLegRig)
        .Field("RightHandRig", &B::RightHandRig)
        .Field("LeftHandRig", &B::LeftHandRig)
        .Field("headRig", &B::headRig)
        .Field("hipTarget", &B::hipTarget)
        .Field("spineRootTarget", &B::spineRootTarget)
        .Field("spineTipTarget", &B::spineTipTarget)
        .Field("rightLegTarget", &B::rightLegTarget)
        .Field("rightLegHint", &B::rightLegHint)
        .Field("leftLegTarget", &B::leftLegTarget)
        .Field("leftLegHint", &B::leftLegHint)
        .Field("rightHandTarget", &B::rightHandTarget)
        .Field("rightHandHint", &B::rightHandHint)
        .Field("leftHandTarget", &B::leftHandTarget)
        .Field("leftHandHint", &B::leftHandHint)
        .Field("headLookAtTarget", &B::headLookAtTarget);
}

}  // namespace Kestrel
