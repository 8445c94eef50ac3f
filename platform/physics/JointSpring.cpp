/*
 * Exposes the three spring settings to reflection under the names of their members.
 */
#include "platform/physics/JointSpring.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void JointSpring::Reflect(TypeBuilder<JointSpring>& t) {
    t.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
}

}  // namespace platform
