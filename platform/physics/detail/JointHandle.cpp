/*
 * Holds two bodies, or a body and the world, together with a six-axis constraint built from a
 * joint's settings. CaptureRest records where the joint's frame sits relative to the connected
 * side, and Build combines that rest pose with the bodies' centre-of-mass offsets. Build leaves
 * the handle outside the world, so AddTo has to follow it, also when Stale has called for a
 * rebuild. The bodies are held by plain pointers and must outlive their use here.
 */
#include "platform/physics/detail/JointHandle.h"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Mathf.h"
#include "platform/physics/Joint.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform::detail {

namespace {

// The middle axis of the angle decomposition must stay short of a right angle.
constexpr float kMaxMiddleAngle = 85.0f * Mathf::Deg2Rad;
// Chains of light bones (a ragdoll's hands and feet) need more rounds than contacts do.
constexpr int kJointIterations = 40;

// Joint axes: x along axis, y along the secondary axis made square to it, z their cross product.
btQuaternion AxesRotation(Vector3 primary, Vector3 secondary) {
    btVector3 x = ToBt(Vector3::Normalize(primary));
    if (x.length2() < 1e-8f) x = btVector3(1, 0, 0);
    btVector3 y = ToBt(secondary);
    // Takes away the part along x: a secondary axis of (1, 1, 0) against x = (1, 0, 0) leaves (0,
    // 1, 0). Parallel axes leave nothing that could be normalized.
    y -= x * x.dot(y);
    if (y.length2() < 1e-8f) y = btFabs(x.y()) < 0.9f ? btVector3(0, 1, 0).cross(x).cross(x) : btVector3(1, 0, 0);
    y.normalize();
    const btVector3 z = x.cross(y);
    // btMatrix3x3 takes its values row by row, so this order puts x, y and z in the columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btQuaternion q;
    basis.getRotation(q);
    return q;
}

}  // namespace

void JointHandle::CaptureRest(Joint& joint, Vector3 ownPosition, Quaternion ownRotation,
                              const Vector3* connectedPosition, const Quaternion* connectedRotation) {
    const btTransform ownFrame(AxesRotation(joint.axis, joint.secondaryAxis()), ToBt(joint.anchor));
    const btTransform world = ToBt(ownPosition, ownRotation) * ownFrame;
    // With no rotations, a body at (0, 5, 0) with its anchor at (0, 1, 0) gives (0, 4, 0) against
    // a connected body at (0, 2, 0), and (0, 6, 0) against the world. A connected position needs
    // its rotation too.
    const btTransform rest = connectedPosition ? ToBt(*connectedPosition, *connectedRotation).inverse() * world : world;
    joint.restPosition_ = FromBt(rest.getOrigin());
    joint.restRotation_ = FromBt(rest.getRotation());
    joint.restCaptured_ = true;
}

void JointHandle::Build(std::unique_ptr<JointHandle>& h, Joint& joint, BodyHandle& own, BodyHandle* connected) {
    // The old constraint is freed further down, so the world must let go of it first.
    if (h && h->world_) h->RemoveFrom(*h->world_);
    if (!h) h.reset(new JointHandle());
    h->own_ = &own;
    h->connected_ = connected;
    h->ownRevision_ = own.comRevision();
    h->connectedRevision_ = connected ? connected->comRevision() : 0;
    h->disableCollision_ = !joint.enableCollision;

    const btTransform ownFrame(AxesRotation(joint.axis, joint.secondaryAxis()), ToBt(joint.anchor));
    // Captured once: a later rebuild keeps the first rest pose even if the bodies have moved
    // since.
    if (!joint.restCaptured_) {
        const Pose o = own.ObjectPose();
        if (connected) {
            const Pose c = connected->ObjectPose();
            CaptureRest(joint, o.position, o.rotation, &c.position, &c.rotation);
        } else {
            CaptureRest(joint, o.position, o.rotation, nullptr, nullptr);
        }
    }
    const btTransform restFrame = ToBt(joint.restPosition_, joint.restRotation_);
    // Bullet measures constraint frames from the centre of mass, while the anchor and rest pose
    // are in object space. The fixed body stands at the world's origin, so a world rest pose is
    // used as it is.
    const btTransform inOwn = own.ObjectToBody().inverse() * ownFrame;
    btRigidBody& a = connected ? connected->body() : btTypedConstraint::getFixedBody();
    const btTransform inA = connected ? connected->ObjectToBody().inverse() * restFrame : restFrame;
    h->constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(a, own.body(), inA, inOwn, RO_XYZ);

    btGeneric6DofSpring2Constraint& c = *h->constraint_;
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    const JointAngularLimits limits = joint.angularLimits();
    btVector3 lo = ToBt(limits.lower), hi = ToBt(limits.upper);
    for (int k = 0; k < 3; ++k) {
        // Bullet reads lower above upper as free. Clamping could make the two equal and lock the
        // axis: 5 and 4 radians would both become 3.14.
        if (lo[k] > hi[k]) continue;  // a free axis
        const float cap = k == 1 ? kMaxMiddleAngle : Mathf::PI;
        lo[k] = std::clamp(float(lo[k]), -cap, cap);
        hi[k] = std::clamp(float(hi[k]), -cap, cap);
    }
    c.setAngularLowerLimit(lo);
    c.setAngularUpperLimit(hi);
    for (int k = 0; k < 3; ++k) c.setBounce(3 + k, std::clamp(limits.bounciness[k], 0.0f, 1.0f));
    // Limits and the locked position are taken back within a few steps, so a landing ragdoll does
    // not fold through its limits.
    c.setOverrideNumSolverIterations(kJointIterations);
    for (int axis = 0; axis < 6; ++axis) {
        // Aims to take back four fifths of the error each step: 0.1 shrinks to 0.02, then 0.004.
        c.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        c.setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
}

JointHandle::~JointHandle() {
    if (world_) RemoveFrom(*world_);
}

void JointHandle::AddTo(BulletWorld& world) {
    if (world_) return;
    world.AddConstraint(*constraint_, disableCollision_);
    world_ = &world;
    // Two sleeping bodies would sleep on with the new constraint unsolved.
    own_->body().activate(true);
    if (connected_) connected_->body().activate(true);
}

void JointHandle::RemoveFrom(BulletWorld& world) {
    if (!world_) return;
    world.RemoveConstraint(*constraint_);
    world_ = nullptr;
}

bool JointHandle::Stale() const {
    return own_->comRevision() != ownRevision_ || (connected_ && connected_->comRevision() != connectedRevision_);
}

Vector3 JointHandle::Angles() const {
    // Refreshes the angles from the bodies' present transforms; getAngle alone returns those last
    // calculated.
    constraint_->calculateTransforms();
    return Vector3(float(constraint_->getAngle(0)), float(constraint_->getAngle(1)), float(constraint_->getAngle(2))) *
           Mathf::Rad2Deg;
}

}  // namespace platform::detail
