/*
 * Names a ragdoll's body pointers for reflection, and neither looks up nor changes a body.
 */
#include "bike/RagdollReference.h"

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace Kestrel {

void RagdollReference::Reflect(platform::TypeBuilder<RagdollReference>& t) {
    using R = RagdollReference;
    // All are Field rather than Required, and each pointer starts as null in the class, so a tool
    // reading the record must allow for limbs left unset.
    t.Field("hips", &R::hips)
        .Field("leftUpperLeg", &R::leftUpperLeg)
        .Field("leftLowerLeg", &R::leftLowerLeg)
        .Field("leftFoot", &R::leftFoot)
        .Field("rightUpperLeg", &R::rightUpperLeg)
        .Field("rightLowerLeg", &R::rightLowerLeg)
        .Field("rightFoot", &R::rightFoot)
        .Field("chest", &R::chest)
        .Field("leftUpperArm", &R::leftUpperArm)
        .Field("leftLowerArm", &R::leftLowerArm)
        .Field("leftHand", &R::leftHand)
        .Field("rightUpperArm", &R::rightUpperArm)
        .Field("rightLowerArm", &R::rightLowerArm)
        .Field("rightHand", &R::rightHand)
        .Field("head", &R::head);
}

}  // namespace Kestrel
