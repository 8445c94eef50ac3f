/*
 * Adds the collider to its PhysicsWorld when enabled and removes it when it is disabled, destroyed
 * or destructed, through the world_ found in OnEnable. Queries are answered from the handle when
 * it has current data, and otherwise worked out from the scene and the fields.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/ColliderHandle.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace platform {

Collider::Collider() : handle_(std::make_unique<detail::ColliderHandle>(*this)) {}

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once attached, a null body means a static collider, so the parents are not searched.
    if (handle_->attached()) return handle_->body() ? &handle_->body()->owner() : nullptr;
    // Not in a world yet: the body it will join.
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    // The stored shape serves only while the settings are unchanged. Otherwise a temporary one is
    // built from the current fields, so an edit shows in the bounds before the next step.
    if (handle_->shape() && !handle_->SettingsChanged()) return handle_->WorldBounds();
    const std::unique_ptr<detail::ColliderShape> shape = CreateShape(transform().lossyScale());
    return detail::ColliderHandle::ShapeBounds(shape.get(), transform());
}

void Collider::OnEnable() {
    world_ = PhysicsWorld::Of(*this);
    if (world_) world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

}  // namespace platform
