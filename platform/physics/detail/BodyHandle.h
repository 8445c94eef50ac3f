#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace platform {
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace platform

namespace platform::detail {

class BulletWorld;
class ColliderHandle;

struct Pose {
    Vector3 position{};
    Quaternion rotation{};
};

// The simulated side of a Rigidbody: one body whose frame is the object's frame moved to the centre of
// mass, with one compound shape made of the solid colliders below it.
class BodyHandle {
public:
    explicit BodyHandle(Rigidbody& owner);
    ~BodyHandle();
    BodyHandle(const BodyHandle&) = delete;
    BodyHandle& operator=(const BodyHandle&) = delete;

    Rigidbody& owner() const { return owner_; }
    btRigidBody& body() const { return *body_; }
    Collider* ColliderAt(int childIndex) const;

    // World membership. A member body may still be kept out of the simulation while it can touch
    // nothing (see SetSimulated); it keeps its pose and settings meanwhile.
    void AddTo(BulletWorld& world);
    void RemoveFrom(BulletWorld& world);
    bool inWorld() const { return inWorld_; }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // Copies the object's layer onto the simulated body, after the layer changed.
    void StampLayer();
    // Kinematic, without a solid collider and without wheels: nothing can collide with it or ride on it.
    bool Untouchable() const;
    // The velocity a kinematic body takes from its move since the last step, as the simulation works it
    // out for the bodies it holds.
    void SaveKinematicMotion(float dt);

    // Solid colliders of this body.
    void AddChild(ColliderHandle& child);
    // Room for one more child: a trigger on the body may turn solid and join it later.
    void ReserveChild() { children_.reserve(children_.size() + 1); }
    void RemoveChild(ColliderHandle& child);
    const std::vector<ColliderHandle*>& children() const { return children_; }
    std::vector<WheelCollider*>& wheels() { return wheels_; }
    bool compoundDirty() const { return compoundDirty_; }
    void MarkCompoundDirty() { compoundDirty_ = true; }
    // Rebuilds the compound from the children's placement below the object, the centre of mass (unless
    // set by hand) and the inertia.
    void RebuildCompound();
    // A child moved relative to the body: follow it without touching the mass model.
    void UpdateChildPlacement(ColliderHandle& child);

    // Mass, mode and locks; true when they differ from what the body was given last.
    bool MassSettingsChanged() const;
    void ApplyMassSettings();

    Vector3 centerOfMass() const { return comManual_ ? requestedCom_ : com_; }
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    std::uint32_t comRevision() const { return comRevision_; }
    Vector3 inertia() const;

    // Object pose from the simulated body, and the body placed at an object pose.
    Pose ObjectPose() const;
    void Teleport(const Pose& pose);
    void PlaceFromTransform();
    // Kinematic-style move: the body is at the target when the step starts and moves with the velocity
    // from its last pose.
    void SweepTo(const Pose& pose);

    // Velocities and forces of the simulated body (world axes, centre of mass).
    Vector3 linearVelocity() const;
    void setLinearVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    Vector3 worldCenterOfMass() const;
    Vector3 PointVelocity(Vector3 worldPoint) const;
    void AddForce(Vector3 force, ForceMode mode);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode);
    void AddTorque(Vector3 torque, ForceMode mode);
    // The inverse world inertia tensor times a torque (zero about frozen axes).
    Vector3 InverseInertiaTimes(Vector3 torque) const;
    // The world inertia tensor times w (zero about frozen axes).
    Vector3 WorldInertiaTimes(Vector3 w) const;
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    void SetDamping(float linear, float angular);
    void SetGravity(Vector3 g);
    // The acceleration the body will feel this step from gravity and the forces added so far.
    Vector3 PendingAcceleration() const;
    Vector3 PendingAngularAcceleration() const;
    float inverseMass() const;

    // A dynamic body's physics-aware move: for one step it travels to the target with the velocity
    // that implies; afterwards it keeps its own velocity plus what the step's contacts did to it.
    void BeginSweep(const Pose& target, float dt);
    void EndSweep(float dt);
    bool sweeping() const { return sweeping_; }
    // A non-finite pose or velocity came out of the step: back to the last good pose, at rest.
    bool StateIsFinite() const;
    void ResetTo(const Pose& pose);

    // Velocity locks: world position axes, the body's own rotation axes.
    btVector3 ConstrainLinear(const btVector3& v) const;
    btVector3 ConstrainAngular(const btVector3& w) const;
    void EnforceVelocityLocks();
    btTransform ObjectToBody() const;

    // Bookkeeping the world keeps per body between steps.
    std::uint64_t writtenVersion = 0;
    Pose previous{};
    Pose current{};
    bool movePositionPending = false;
    // A kinematic body was swept by MovePosition or MoveRotation in this step: its pose goes back to the
    // transform. Otherwise the transform leads a kinematic body and keeps whatever moved it meanwhile.
    bool kinematicSwept = false;
    bool moveRotationPending = false;
    Vector3 movePosition{};
    Quaternion moveRotation{};
    Vector3 preStepVelocity{};
    int depth = 0;
    bool heldByJoint = false;  // a joint to a moving body needs it in the simulation

private:
    void ComputeMassModel();
    Pose PoseOf(Vector3 com) const;
    btTransform ChildTransform(const ColliderHandle& child) const;
    btCollisionShape* ChooseShape() const;
    void UseShape(btCollisionShape* shape);

    Rigidbody& owner_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<ColliderHandle*> children_;
    std::vector<WheelCollider*> wheels_;
    Vector3 com_{};
    bool comManual_ = false;
    Vector3 requestedCom_{};
    Vector3 inertiaPerKg_{0.1f, 0.1f, 0.1f};
    std::uint32_t comRevision_ = 0;
    bool compoundDirty_ = true;
    bool inWorld_ = false;
    bool simulated_ = false;
    BulletWorld* world_ = nullptr;
    float appliedMass_ = -1.0f;
    bool appliedKinematic_ = false;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    bool sweeping_ = false;
    Vector3 savedLinear_{};
    Vector3 savedAngular_{};
    Vector3 sweepLinear_{};
    Vector3 sweepAngular_{};
    Vector3 sweepAcceleration_{};
    Vector3 sweepAngularAcceleration_{};
};

// Placement of a child's frame relative to an ancestor's frame, without scale.
btTransform RelativePlacement(const Transform& ancestor, const Transform& child);

}  // namespace platform::detail
