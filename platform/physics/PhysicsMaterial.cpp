/*
 * Describes both surface values to the reflection system through member pointers, under fixed
 * names.
 */
#include "platform/physics/PhysicsMaterial.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void PhysicsMaterial::Reflect(TypeBuilder<PhysicsMaterial>& t) {
    t.Field("friction", &PhysicsMaterial::friction).Field("bounciness", &PhysicsMaterial::bounciness);
}

}  // namespace platform
