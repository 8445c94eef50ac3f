/*
 * Registers a joint limit's two fields by name, so that reflection can reach them.
 */
#include "platform/physics/SoftJointLimit.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void SoftJointLimit::Reflect(TypeBuilder<SoftJointLimit>& t) {
    t.Field("limit", &SoftJointLimit::limit).Field("bounciness", &SoftJointLimit::bounciness);
}

}  // namespace platform
