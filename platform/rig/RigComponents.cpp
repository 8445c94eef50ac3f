/*
 * Binds the names of the rig's component types to their classes in the type registry.
 */
#include "platform/rig/RigComponents.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/rig/Animator.h"
#include "platform/rig/MultiAimConstraint.h"
#include "platform/rig/MultiParentConstraint.h"
#include "platform/rig/MultiRotationConstraint.h"
#include "platform/rig/TwoBoneIKConstraint.h"

namespace platform {

// RigConstraint is left out because it is abstract; the constraints bring in its weight field
// through Base in their own Reflect.
void RigComponents::Register(TypeRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<MultiParentConstraint>("MultiParentConstraint");
    registry.Register<MultiRotationConstraint>("MultiRotationConstraint");
    registry.Register<TwoBoneIKConstraint>("TwoBoneIKConstraint");
    registry.Register<MultiAimConstraint>("MultiAimConstraint");
}

}  // namespace platform
