/*
 * Ties a wheel component to the physics world and reports the results of its simulation. Enabling
 * adds the wheel to its world; disabling and destroying remove it. The readers take spin, contact
 * and load from the shared state_, so they show what was last stored there, not the effect of
 * fields edited since.
 */
#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/WheelState.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace platform {

WheelCollider::WheelCollider() : state_(std::make_unique<detail::WheelState>()) {}

// OnDisable and OnDestroy ask for the same removal and leave world_ as it is, so repeated calls
// are for PhysicsWorld to handle.
WheelCollider::~WheelCollider() {
    if (world_) world_->Remove(*this);
}

// Radians per second to turns per minute: a spin of 10 gives 600 / 6.283, about 95.5.
float WheelCollider::rpm() const { return state_->spin * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::isGrounded() const { return state_->grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    hit = state_->grounded ? state_->hit : WheelHit{};
    return state_->grounded;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    position = t.TransformPoint(center) - t.up() * state_->extension;
    // A NaN or infinite angle would spoil the whole rotation, so it counts as straight ahead.
    const float steer = std::isfinite(steerAngle) ? steerAngle : 0.0f;
    rotation = t.rotation() * Quaternion::Euler(state_->spinAngle, steer, 0.0f);
}

float WheelCollider::sprungForce() const { return state_->sprungForce; }

Rigidbody* WheelCollider::attachedRigidbody() const {
    // The body recorded in the state wins; the search through the parents answers only while none
    // is recorded.
    return state_->body ? &state_->body->owner() : GetComponentInParent<Rigidbody>();
}

void WheelCollider::OnEnable() {
    world_ = PhysicsWorld::Of(*this);
    if (world_) world_->Add(*this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->Remove(*this);
    // Otherwise isGrounded and GetGroundHit would go on reporting the last contact of a disabled
    // wheel.
    state_->grounded = false;
}

void WheelCollider::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("mass", &WheelCollider::mass)
        .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Property("rpm", &WheelCollider::rpm)
        .Property("isGrounded", &WheelCollider::isGrounded)
        .Property("sprungForce", &WheelCollider::sprungForce);
}

}  // namespace platform
