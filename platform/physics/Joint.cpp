/*
 * Enters the joint into its PhysicsWorld on enable and takes it out on disable, destroy or
 * destruction. The queries depend on handle_, which is null while the joint is not holding.
 * CaptureRestPose reads the transforms and leaves the storing to JointHandle.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/JointHandle.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace platform {

// Defined here, where JointHandle's header is included, because a unique_ptr needs the complete
// type to destroy what it owns.
Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->Remove(*this);
}

// Zero is also the answer without a handle; isActive tells that apart from a joint in its rest
// pose.
Vector3 Joint::currentAngles() const { return handle_ ? handle_->Angles() : Vector3::zero(); }

bool Joint::isActive() const { return handle_ != nullptr; }

void Joint::CaptureRestPose() {
    const Transform& own = transform();
    if (connectedBody) {
        const Transform& other = connectedBody->transform();
        const Vector3 p = other.position();
        const Quaternion q = other.rotation();
        detail::JointHandle::CaptureRest(*this, own.position(), own.rotation(), &p, &q);
    } else {
        // Null pointers stand for the missing connected body, so the rest pose is taken against
        // the world.
        detail::JointHandle::CaptureRest(*this, own.position(), own.rotation(), nullptr, nullptr);
    }
}

void Joint::OnEnable() {
    world_ = PhysicsWorld::Of(*this);
    if (world_) world_->Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Joint::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void Joint::Reflect(TypeBuilder<Joint>& t) {
    t.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("enableCollision", &Joint::enableCollision)
        .Property("currentAngles", &Joint::currentAngles);
}

}  // namespace platform
