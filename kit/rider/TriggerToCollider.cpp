/*
 * Reports a touch on a body part as a crash by setting the controller's isCrashed, which
 * RagdollManager reads in its Update.
 */
#include "kit/rider/TriggerToCollider.h"

#include "kit/bike_physics/RB_Controller.h"
#include "kit/rider/RagdollManager.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

void TriggerToCollider::Start() {
    // Found once and kept, because a crash can lift this part out of the bike's hierarchy, where a
    // search upward may no longer reach these scripts.
    rbScript = GetComponentInParent<RB_Controller>();
    ragdollManager = GetComponentInParent<RagdollManager>();
    theCollider = GetComponent<platform::Collider>();
}

void TriggerToCollider::OnTriggerEnter(platform::Collider& other) {
    if (rbScript && !other.gameObject().CompareTag(dontCollideWithTag)) rbScript->isCrashed = true;
    // With a ragdoll switch above, that script alone sets isTrigger.
    if (!ragdollManager && theCollider) theCollider->isTrigger = false;
}

void TriggerToCollider::OnTriggerExit(platform::Collider&) {
    if (!ragdollManager && theCollider) theCollider->isTrigger = true;
}

void TriggerToCollider::Reflect(platform::TypeBuilder<TriggerToCollider>& t) {
    using T = TriggerToCollider;
    t.Field("dontCollideWithTag", &T::dontCollideWithTag)
        .State("rbScript", &T::rbScript)
        .State("ragdollManager", &T::ragdollManager)
        .State("theCollider", &T::theCollider);
}

}  // namespace Tollan
