/*
 * Declares a plain record that links a rider's rig constraints to the transforms they work with.
 * It has no logic beyond registration, and its pointers start out null.
 */
#pragma once

#include "platform/scene/Component.h"

namespace platform {
// Forward declarations are enough because the class holds these types only by pointer.
class MultiAimConstraint;
class MultiParentConstraint;
class MultiRotationConstraint;
class Transform;
class TwoBoneIKConstraint;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

// Which target drives which constraint of one rider's rig; a record for the scene's builder and
// tools, read by nothing while riding.
class BikerRigReferences : public platform::Component {
public:
    // These are raw pointers that the class never deletes, so it does not own the constraints or
    // the transforms below.
    platform::MultiParentConstraint* hipRig = nullptr;
    platform::MultiRotationConstraint* spineRootRig = nullptr;
    platform::MultiRotationConstraint* spineTipRig = nullptr;
    platform::TwoBoneIKConstraint* RightLegRig = nullptr;
    platform::TwoBoneIKConstraint* LeftLegRig = nullptr;
    platform::TwoBoneIKConstraint* RightHandRig = nullptr;
    platform::TwoBoneIKConstraint* LeftHandRig = nullptr;
    platform::MultiAimConstraint* headRig = nullptr;
    platform::Transform* hipTarget = nullptr;
    platform::Transform* spineRootTarget = nullptr;
    platform::Transform* spineTipTarget = nullptr;
    platform::Transform* rightLegTarget = nullptr;
    // In two-bone IK the target sets where the limb ends and the hint sets which way the middle
    // joint bends, so each limb has both. BikerAnimationController moves leg hints to spread the
    // knees but has no hand hints.
    platform::Transform* rightLegHint = nullptr;
    platform::Transform* leftLegTarget = nullptr;
    platform::Transform* leftLegHint = nullptr;
    platform::Transform* rightHandTarget = nullptr;
    platform::Transform* rightHandHint = nullptr;
    platform::Transform* leftHandTarget = nullptr;
    platform::Transform* leftHandHint = nullptr;
    platform::Transform* headLookAtTarget = nullptr;

    static void Reflect(platform::TypeBuilder<BikerRigReferences>& t);
};

}  // namespace Kestrel
