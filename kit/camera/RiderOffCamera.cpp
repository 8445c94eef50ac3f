/*
 * Swaps which of two scene objects is active. Each method sets both, so repeating a call changes
 * nothing, and an unset object is skipped.
 */
#include "kit/camera/RiderOffCamera.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

// Nothing is switched at start: until a first call both objects keep their scene state.
void RiderOffCamera::ActivateObject1() {
    if (object1) object1->SetActive(true);
    if (object2) object2->SetActive(false);
}

void RiderOffCamera::ActivateObject2() {
    if (object1) object1->SetActive(false);
    if (object2) object2->SetActive(true);
}

void RiderOffCamera::Reflect(platform::TypeBuilder<RiderOffCamera>& t) {
    t.Field("object1", &RiderOffCamera::object1)
        .Field("object2", &RiderOffCamera::object2)
        .Method("ActivateObject1", &RiderOffCamera::ActivateObject1)
        .Method("ActivateObject2", &RiderOffCamera::ActivateObject2);
}

}  // namespace Tollan
