/*
 * Connects two optional buttons to the bike the switcher currently reports. Both paths may end in
 * RagdollActivator::ReEnableBike, which does nothing outside a crash.
 */
#include "bike/ResetBike.h"

#include "bike/BikeSwitcher.h"
#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace Kestrel {

void ResetBike::Start() {
    if (UnRagdollBikeButton) UnRagdollBikeButton->onClick.AddListener([this] { UnRagdollBike(); });
    if (resetBikeButton) resetBikeButton->onClick.AddListener([this] { ResetCurrentBike(); });
}

void ResetBike::UnRagdollBike() {
    // Asked at each click rather than stored, so the buttons follow a change of bike.
    KestrelBikeController* bike = bikeSwitcher->GetCurrentBike();
    if (bike && bike->bikeReferences.ragdollActivator) bike->bikeReferences.ragdollActivator->ReEnableBike();
}

void ResetBike::ResetCurrentBike() {
    KestrelBikeController* bike = bikeSwitcher->GetCurrentBike();
    if (!bike) return;
    BikeReferences& r = bike->bikeReferences;
    // BikeRb and Rotator are Required references, hence no null test.
    r.BikeRb->setVelocity(platform::Vector3::zero());
    r.BikeRb->setAngularVelocity(platform::Vector3::zero());
    r.Rotator->setLocalRotation(platform::Quaternion::identity());
    bike->transform().setLocalPosition(platform::Vector3::zero());
    // Comes after the move, so a crashed bike is switched on again already at its parent's origin
    // instead of where it crashed.
    if (r.ragdollActivator) r.ragdollActivator->ReEnableBike();
}

void ResetBike::Reflect(platform::TypeBuilder<ResetBike>& t) {
    t.Required("bikeSwitcher", &ResetBike::bikeSwitcher)
        .Field("UnRagdollBikeButton", &ResetBike::UnRagdollBikeButton)
        .Field("resetBikeButton", &ResetBike::resetBikeButton)
        .Method("UnRagdollBike", &ResetBike::UnRagdollBike)
        .Method("ResetCurrentBike", &ResetBike::ResetCurrentBike);
}

}  // namespace Kestrel
