/*
 * Registers the type under Joint and adds no fields of its own.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void FixedJoint::Reflect(TypeBuilder<FixedJoint>& t) { t.Base<Joint>(); }

}  // namespace platform
