/*
 * Reflects the bone map as a field and isHuman through its getter.
 */
#include "platform/rig/Animator.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("humanBones", &Animator::humanBones).Property("isHuman", &Animator::isHuman);
}

}  // namespace platform
