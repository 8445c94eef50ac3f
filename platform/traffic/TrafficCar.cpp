/*
 * Passes hard contacts with simulated bodies on to the traffic, which then stops the car struck.
 */
#include "platform/traffic/TrafficCar.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/traffic/TrafficComponent.h"

namespace platform {

void TrafficCar::OnCollisionEnter(const Collision& collision) {
    // Traffic cars are kinematic themselves, so two of them touching is no hit.
    if (!system_ || !collision.rigidbody || collision.rigidbody->isKinematic) return;
    if (collision.relativeVelocity.magnitude() > hitSpeed) system_->Hit(index);
}

void TrafficCar::Reflect(TypeBuilder<TrafficCar>& t) {
    t.Field("hitSpeed", &TrafficCar::hitSpeed).State("index", &TrafficCar::index);
}

}  // namespace platform
