/*
 * Registers both data members with the reflection builder under the keys "transform" and "weight".
 */
#include "platform/rig/WeightedTransform.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void WeightedTransform::Reflect(TypeBuilder<WeightedTransform>& t) {
    t.Field("transform", &WeightedTransform::transform).Field("weight", &WeightedTransform::weight);
}

}  // namespace platform
