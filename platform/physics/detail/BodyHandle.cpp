/*
 * Builds and drives the Bullet body behind a Rigidbody, translating between the object's frame and
 * a body frame that sits on the centre of mass. Colliders join and leave a sorted child list; a
 * rebuild turns that list into placements, mass model and collision shape, in that order, and
 * leaves the object where it was. Mass, kinematic mode and locks are read from the owner and
 * pushed to Bullet, while forces and velocities go straight to the body. A swept move brackets one
 * physics step: the begin call replaces the velocity and the end call restores it along with what
 * contacts added.
 */
#include "platform/physics/detail/BodyHandle.h"

#include <algorithm>
#include <cmath>

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderHandle.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/ObjectResolver.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

namespace {
// Inertia per kilogram of a body without colliders: a solid ball of half a metre.
constexpr float kDefaultInertiaPerKg = 0.1f;
// Bullet takes a mass of zero as immovable, so a dynamic body with zero or negative mass gets this
// instead.
constexpr float kMinMass = 1e-6f;
// Slow bodies go to sleep; these are lower than the simulation's defaults so that slow slides and
// settling ragdolls finish their motion.
constexpr float kSleepLinear = 0.08f;
constexpr float kSleepAngular = 0.08f;

bool Frozen(RigidbodyConstraints set, RigidbodyConstraints flag) { return HasAny(set, flag); }
}  // namespace

// Both poses must be in the same space. An unrotated ancestor at x = 1 and a child at x = 3 give
// an offset of x = 2.
btTransform RelativePlacement(const Transform& ancestor, const Transform& child) {
    const btTransform a = ToBt(ancestor.position(), ancestor.rotation());
    const btTransform c = ToBt(child.position(), child.rotation());
    return a.inverse() * c;
}

BodyHandle::BodyHandle(Rigidbody& owner) : owner_(owner) {
    // A linear child list: the shape tree of a large compound allocates on every query.
    compound_ = std::make_unique<btCompoundShape>(false, 4);
    // Mass 1 and inertia 0.1 are only starting values; RebuildCompound and ApplyMassSettings
    // replace them. Without a motion state, Bullet's own world transform is the one source of the
    // pose.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound_.get(), btVector3(0.1f, 0.1f, 0.1f));
    info.m_friction = 0.6f;
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    body_ = std::make_unique<btRigidBody>(info);
    // Lets code that gets a Bullet object find its handle. The handle cannot be copied, so the
    // pointer holds for the life of the body.
    body_->setUserPointer(this);
    body_->setUserIndex(groups::kBodyObject);
    body_->setFlags(0);  // no gyroscopic term: spinning bodies keep the motion they were given
    body_->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

// Defined here because unique_ptr needs the complete Bullet types to delete them. body_ is
// declared after compound_ and so is destroyed first, while the shape it points to still exists.
BodyHandle::~BodyHandle() = default;

// An index outside the list falls back to the first child: when the body uses its one collider's
// shape directly, there is no compound child to number. Indices match the list as of the last
// rebuild.
Collider* BodyHandle::ColliderAt(int childIndex) const {
    if (children_.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= int(children_.size())) return &children_.front()->owner();
    return &children_[std::size_t(childIndex)]->owner();
}

void BodyHandle::AddTo(BulletWorld& world) {
    if (inWorld_) return;
    inWorld_ = true;
    // Must be set before SetSimulated, which does nothing without a world. RemoveFrom clears it
    // last for the same reason.
    world_ = &world;
    SetSimulated(true);
}

void BodyHandle::RemoveFrom(BulletWorld&) {
    if (!inWorld_) return;
    SetSimulated(false);
    inWorld_ = false;
    world_ = nullptr;
}

void BodyHandle::SetSimulated(bool simulated) {
    if (!world_ || simulated == simulated_) return;
    if (simulated)
        world_->AddBody(*body_, groups::kBody, groups::kBodyMask);
    else
        world_->RemoveBody(*body_);
    simulated_ = simulated;
}

void BodyHandle::StampLayer() { ObjectResolver::StampLayer(*body_); }

bool BodyHandle::Untouchable() const { return owner_.isKinematic && children_.empty() && wheels_.empty(); }

void BodyHandle::SaveKinematicMotion(float dt) {
    if (owner_.isKinematic) body_->saveKinematicState(dt);
}

// The result points into the compound or into a child's shape and is not owned by the body, so it
// must be chosen again whenever the children change.
btCollisionShape* BodyHandle::ChooseShape() const {
    // One collider on the body's own object, centred on the centre of mass, is the body's shape as
    // it is: cheaper to test, and new contacts then need no compound bookkeeping (which allocates).
    if (children_.size() != 1) return compound_.get();
    const ColliderHandle& only = *children_.front();
    if (&only.owner().gameObject() != &owner_.gameObject()) return compound_.get();
    // The placement is relative to the centre of mass, so a single shape offset by (0, 1, 0) still
    // qualifies: its computed centre is (0, 1, 0) too, and the two cancel. A centre set by hand
    // elsewhere forces the compound.
    const btTransform placed = ChildTransform(only);
    const btQuaternion q = placed.getRotation();
    // Allows an offset of up to about 1e-6. The absolute value of w is tested because q and -q are
    // the same rotation.
    const bool identity = placed.getOrigin().length2() < btScalar(1e-12) && btFabs(btFabs(q.w()) - 1) < btScalar(1e-7);
    return identity ? &only.shape()->shape() : compound_.get();
}

void BodyHandle::UseShape(btCollisionShape* shape) {
    if (body_->getCollisionShape() == shape) return;
    // A body changes shape kind only outside the world, so no pair keeps an algorithm for the old one.
    const bool wasSimulated = simulated_;
    // Does nothing for a body that is already out of the simulation, and the saved flag then keeps
    // it out afterwards.
    SetSimulated(false);
    body_->setCollisionShape(shape);
    SetSimulated(wasSimulated);
}

void BodyHandle::AddChild(ColliderHandle& child) {
    // Sorting by physicsId makes the child order, and with it the compound indices and the order
    // of the sums, independent of the order in which colliders were added.
    auto at = std::lower_bound(children_.begin(), children_.end(), &child,
                               [](const ColliderHandle* a, const ColliderHandle* b) {
                                   return a->owner().physicsId() < b->owner().physicsId();
                               });
    children_.insert(at, &child);
    compoundDirty_ = true;
}

// Unlike AddChild, which only marks the compound dirty, this rebuilds at once. A collider that is
// not in the list is ignored.
void BodyHandle::RemoveChild(ColliderHandle& child) {
    if (std::find(children_.begin(), children_.end(), &child) == children_.end()) return;
    children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
    // With -1, UpdateChildPlacement skips this collider from now on.
    child.childIndex = -1;
    // The compound must not keep a shape that is about to go away.
    RebuildCompound();
}

// Read from right to left: shape offset within the collider, collider within the object, then the
// shift to the centre of mass. A collider at x = 2 with the centre of mass at x = 0.5 lands at x =
// 1.5 in the body frame.
btTransform BodyHandle::ChildTransform(const ColliderHandle& child) const {
    const btTransform toCom(btQuaternion::getIdentity(), ToBt(-com_));
    return toCom * child.bodyLocal * child.shape()->offset();
}

// The order matters: the mass model needs each fresh bodyLocal, and the child transforms need the
// new com_. Children are removed from the end because Bullet fills a gap with the last child.
void BodyHandle::RebuildCompound() {
    while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    const Transform& frame = owner_.transform();
    for (ColliderHandle* child : children_) {
        child->bodyLocal = RelativePlacement(frame, child->owner().transform());
        child->syncedVersion = child->owner().transform().version();
    }
    // Kept because ComputeMassModel overwrites com_, while the body's transform still refers to
    // the old centre until it is moved below.
    const Vector3 oldCom = com_;
    ComputeMassModel();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->childIndex = int(i);
        compound_->addChildShape(ChildTransform(*children_[i]), &children_[i]->shape()->shape());
    }
    // Lets a reader of comRevision() notice that the body frame has shifted within the object.
    if (!(oldCom == com_)) ++comRevision_;
    compoundDirty_ = false;
    // The body frame sits on the centre of mass, so moving that moves the frame, not the object.
    const btVector3 linear = body_->getLinearVelocity();
    const btVector3 angular = body_->getAngularVelocity();
    // With the object at x = 10 and the centre moving from 0 to 0.5, the body frame goes from 10
    // to 10.5 and the object stays at 10.
    const Pose pose = PoseOf(oldCom);
    body_->setCenterOfMassTransform(ToBt(pose.position, pose.rotation) * ObjectToBody());
    body_->setLinearVelocity(linear);
    body_->setAngularVelocity(angular);
    ApplyMassSettings();
    UseShape(ChooseShape());
    body_->activate(true);
    // A ray cast before the next step must find the new shape where it is.
    if (world_) world_->UpdateBounds(*body_);
}

void BodyHandle::UpdateChildPlacement(ColliderHandle& child) {
    if (body_->getCollisionShape() != compound_.get()) return;  // its one collider cannot move on it
    // Skips a collider that has no place in the compound yet; the next rebuild places it.
    if (child.childIndex < 0 || child.childIndex >= compound_->getNumChildShapes()) return;
    child.bodyLocal = RelativePlacement(owner_.transform(), child.owner().transform());
    // The last argument makes the compound recompute its local bounds straight away.
    compound_->updateChildTransform(child.childIndex, ChildTransform(child), true);
}

// Assumes even density, so volume stands in for mass. Volumes 1 at x = 0 and 3 at x = 4 put the
// centre at 12 / 4 = 3. With no volume, the centre is the object's origin unless set by hand, and
// the default inertia applies.
void BodyHandle::ComputeMassModel() {
    float totalVolume = 0.0f;
    for (const ColliderHandle* c : children_) totalVolume += c->shape()->volume();
    if (comManual_) {
        com_ = requestedCom_;
    } else {
        Vector3 sum{};
        for (const ColliderHandle* c : children_) {
            const btTransform placed = c->bodyLocal * c->shape()->offset();
            sum += FromBt(placed.getOrigin()) * c->shape()->volume();
        }
        com_ = totalVolume > 0.0f ? sum / totalVolume : Vector3::zero();
    }
    if (totalVolume <= 0.0f) {
        inertiaPerKg_ = {kDefaultInertiaPerKg, kDefaultInertiaPerKg, kDefaultInertiaPerKg};
        return;
    }
    // Diagonal of the summed tensors in the object's axes; products of inertia are left out.
    Vector3 sum{};
    for (const ColliderHandle* c : children_) {
        // Shares add up to one kilogram, so the result is inertia per kilogram; inertia() scales
        // it, and a change of mass needs no rebuild.
        const float share = c->shape()->volume() / totalVolume;
        const btTransform placed = c->bodyLocal * c->shape()->offset();
        const Vector3 own = c->shape()->LocalInertia(share);
        const btMatrix3x3& r = placed.getBasis();
        const Vector3 d = FromBt(placed.getOrigin()) - com_;
        const float dd = d.sqrMagnitude();
        for (int k = 0; k < 3; ++k) {
            // The diagonal of the child's own tensor after rotation into the object's axes.
            float v = r[k][0] * r[k][0] * own.x + r[k][1] * r[k][1] * own.y + r[k][2] * r[k][2] * own.z;
            // Parallel axis term: the share times the squared distance from axis k. In the example
            // above, the shares 0.25 and 0.75 lie 3 and 1 from the centre, adding 2.25 + 0.75 = 3
            // about y and z and nothing about x.
            v += share * (dd - d[k] * d[k]);
            (k == 0 ? sum.x : k == 1 ? sum.y : sum.z) += v;
        }
    }
    const float floor = 1e-4f;
    // A zero here would read as a locked axis in Bullet, so each axis keeps a small positive
    // value.
    inertiaPerKg_ = {std::max(sum.x, floor), std::max(sum.y, floor), std::max(sum.z, floor)};
}

// Zero marks a frozen axis: Bullet turns it into an inverse inertia of zero, so no torque can spin
// the body about it. Mass 5 with the default 0.1 per kilogram and X frozen gives (0, 0.5, 0.5).
Vector3 BodyHandle::inertia() const {
    const float m = std::max(owner_.mass, kMinMass);
    const RigidbodyConstraints c = owner_.constraints;
    return {Frozen(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : inertiaPerKg_.x * m,
            Frozen(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : inertiaPerKg_.y * m,
            Frozen(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : inertiaPerKg_.z * m};
}

// appliedMass_ starts at -1, so a body with a positive mass reports a change until its settings
// are first applied.
bool BodyHandle::MassSettingsChanged() const {
    return owner_.mass != appliedMass_ || owner_.isKinematic != appliedKinematic_ ||
           owner_.constraints != appliedConstraints_;
}

void BodyHandle::ApplyMassSettings() {
    const RigidbodyConstraints c = owner_.constraints;
    appliedMass_ = owner_.mass;
    appliedKinematic_ = owner_.isKinematic;
    appliedConstraints_ = c;
    // Read before and written back after setMassProps, which itself sets the static flag for a
    // mass of zero.
    int flags =
        body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (owner_.isKinematic) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        // Never flagged static: the world keeps static bodies out of its moving list for good.
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or its moves would stop reaching the bodies it
        // touches.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setMassProps(std::max(owner_.mass, kMinMass), ToBt(inertia()));
        body_->setCollisionFlags(flags);
        // Only the forced call leaves DISABLE_DEACTIVATION; setActivationState ignores requests in
        // that state. Without this, a body that was once kinematic could never sleep again.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    body_->setLinearFactor(btVector3(Frozen(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                     Frozen(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                     Frozen(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    // Bullet's angular factor works on world axes, so it serves only the full lock. Partial locks
    // follow the body's own axes and rely on the zeros from inertia() and on ConstrainAngular.
    const bool allRotation = (c & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    body_->setAngularFactor(allRotation ? 0.0f : 1.0f);
    // setMassProps changes only the local inverse inertia; this carries it into the world tensor
    // that torques use.
    body_->updateInertiaTensor();
}

void BodyHandle::SetCenterOfMass(Vector3 local) {
    // Taken over at the next rebuild; until then the body frame stays on the old centre.
    comManual_ = true;
    requestedCom_ = local;
    compoundDirty_ = true;
}

void BodyHandle::ResetCenterOfMass() {
    comManual_ = false;
    compoundDirty_ = true;
}

// A pure shift without rotation, so the body's axes stay parallel to the object's. Object pose
// times this gives the body frame; PoseOf goes the other way.
btTransform BodyHandle::ObjectToBody() const { return btTransform(btQuaternion::getIdentity(), ToBt(com_)); }

// Takes the centre as a parameter because RebuildCompound must still read the pose through the old
// one.
Pose BodyHandle::PoseOf(Vector3 com) const {
    const btTransform object = body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-com));
    return {FromBt(object.getOrigin()), Quaternion::Normalize(FromBt(object.getRotation()))};
}

Pose BodyHandle::ObjectPose() const { return PoseOf(com_); }

void BodyHandle::Teleport(const Pose& pose) {
    body_->setCenterOfMassTransform(ToBt(pose.position, pose.rotation) * ObjectToBody());
    // Both stored poses take the new value, so blending between them does not draw the jump.
    previous = pose;
    current = pose;
    body_->activate(true);
}

void BodyHandle::PlaceFromTransform() {
    const Transform& t = owner_.transform();
    Teleport({t.position(), t.rotation()});
}

void BodyHandle::SweepTo(const Pose& pose) {
    // Leaves Bullet's interpolation transform at the last pose. The kinematic velocity comes from
    // the difference: a move of 0.1 in a step of 0.02 gives 5.
    body_->setWorldTransform(ToBt(pose.position, pose.rotation) * ObjectToBody());
    body_->activate(true);
}

btVector3 BodyHandle::ConstrainLinear(const btVector3& v) const { return v * body_->getLinearFactor(); }

btVector3 BodyHandle::ConstrainAngular(const btVector3& w) const {
    const RigidbodyConstraints c = owner_.constraints;
    if ((c & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) return btVector3(0, 0, 0);
    btVector3 out = w;
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                          RigidbodyConstraints::FreezeRotationZ};
    for (int k = 0; k < 3; ++k) {
        if (!Frozen(c, axes[k])) continue;
        // Removes the part of the spin along a frozen axis. Unrotated with Y frozen, (1, 2, 3)
        // becomes (1, 0, 3). The axes are perpendicular, so removing one does not bring back
        // another.
        const btVector3 axis = basis.getColumn(k);
        out -= axis * out.dot(axis);
    }
    return out;
}

void BodyHandle::EnforceVelocityLocks() {
    body_->setLinearVelocity(ConstrainLinear(body_->getLinearVelocity()));
    btVector3 w = ConstrainAngular(body_->getAngularVelocity());
    const float limit = std::max(owner_.maxAngularVelocity, 0.0f);
    // Scaling keeps the direction, so the locks just applied still hold. A limit of 7 halves a
    // spin of 14. The strict comparison also keeps a zero spin away from the division.
    if (w.length2() > limit * limit) w *= limit / w.length();
    body_->setAngularVelocity(w);
}

Vector3 BodyHandle::linearVelocity() const { return FromBt(body_->getLinearVelocity()); }

void BodyHandle::setLinearVelocity(Vector3 v) {
    body_->setLinearVelocity(ToBt(v));
    // Writing zero does not wake a sleeping body.
    if (v.sqrMagnitude() > 0.0f) body_->activate(true);
}

Vector3 BodyHandle::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void BodyHandle::setAngularVelocity(Vector3 w) {
    body_->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0.0f) body_->activate(true);
}

Vector3 BodyHandle::worldCenterOfMass() const { return FromBt(body_->getCenterOfMassPosition()); }

// Adds spin cross arm to the linear velocity, with the arm in world axes from the centre of mass.
// A spin of 2 about z at a point 3 along x gives 6 along y.
Vector3 BodyHandle::PointVelocity(Vector3 worldPoint) const {
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

float BodyHandle::inverseMass() const { return float(body_->getInvMass()); }

// Forces gather until the step, while impulses change the velocity at once. The mass-independent
// modes multiply by the mass that Bullet divides out again: for mass 2, a velocity change of 3 is
// an impulse of 6. This cancels only once ApplyMassSettings has passed on the current mass.
void BodyHandle::AddForce(Vector3 force, ForceMode mode) {
    if (owner_.isKinematic) return;
    const float m = std::max(owner_.mass, kMinMass);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * m)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(ToBt(force * m)); break;
    }
    body_->activate(true);
}

void BodyHandle::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (owner_.isKinematic) return;
    const float m = std::max(owner_.mass, kMinMass);
    // An arm away from the centre of mass adds spin. The mass-independent modes scale by mass
    // alone, so that spin still depends on the inertia.
    const btVector3 arm = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: body_->applyForce(ToBt(force * m), arm); break;
        case ForceMode::Impulse: body_->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: body_->applyImpulse(ToBt(force * m), arm); break;
    }
    body_->activate(true);
}

Vector3 BodyHandle::WorldInertiaTimes(Vector3 w) const {
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    const btVector3 local = ToBt(w) * basis;  // into the body's axes
    const Vector3 i = inertia();
    return FromBt(basis * btVector3(local.x() * i.x, local.y() * i.y, local.z() * i.z));
}

Vector3 BodyHandle::InverseInertiaTimes(Vector3 torque) const {
    return FromBt(body_->getInvInertiaTensorWorld() * ToBt(torque) * body_->getAngularFactor());
}

// The mass-independent modes multiply by the inertia that Bullet divides out: with inertia 0.5, an
// acceleration of 4 becomes a torque of 2. Frozen axes have zero inertia and receive nothing.
void BodyHandle::AddTorque(Vector3 torque, ForceMode mode) {
    if (owner_.isKinematic) return;
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration: body_->applyTorque(ToBt(WorldInertiaTimes(torque))); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: body_->applyTorqueImpulse(ToBt(WorldInertiaTimes(torque))); break;
    }
    body_->activate(true);
}

bool BodyHandle::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void BodyHandle::Sleep() {
    if (owner_.isKinematic) return;
    // Cleared first so that the body does not resume an old motion when it wakes.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void BodyHandle::WakeUp() { body_->activate(true); }

void BodyHandle::SetDamping(float linear, float angular) {
    // Damping is the fraction of velocity lost per second: 0.5 leaves a factor of 0.5^dt after a
    // step.
    body_->setDamping(std::clamp(linear, 0.0f, 1.0f), std::clamp(angular, 0.0f, 1.0f));
}

void BodyHandle::SetGravity(Vector3 g) { body_->setGravity(ToBt(g)); }

Vector3 BodyHandle::PendingAcceleration() const {
    if (owner_.isKinematic) return {};
    // getGravity() is already an acceleration, so only the force is multiplied by the inverse
    // mass. Read this before Bullet applies gravity, which also adds it to the total force and
    // would count it twice.
    return FromBt(body_->getGravity() * body_->getLinearFactor() +
                  body_->getTotalForce() * body_->getInvMass() * body_->getLinearFactor());
}

Vector3 BodyHandle::PendingAngularAcceleration() const {
    if (owner_.isKinematic) return {};
    return FromBt(body_->getInvInertiaTensorWorld() * body_->getTotalTorque() * body_->getAngularFactor());
}

// Needs a positive dt, since the sweep velocities divide by it. The saved velocities and pending
// accelerations are what EndSweep uses to rebuild the body's own motion.
void BodyHandle::BeginSweep(const Pose& target, float dt) {
    savedLinear_ = linearVelocity();
    savedAngular_ = angularVelocity();
    const btTransform targetFrame = ToBt(target.position, target.rotation) * ObjectToBody();
    const btTransform& now = body_->getWorldTransform();
    sweepLinear_ = FromBt(targetFrame.getOrigin() - now.getOrigin()) / dt;
    btVector3 axis;
    btScalar angle;
    btTransformUtil::calculateDiffAxisAngleQuaternion(now.getRotation(), targetFrame.getRotation(), axis, angle);
    // A tiny angle has no dependable axis, so it counts as no rotation.
    sweepAngular_ = angle > btScalar(1e-7) ? FromBt(axis) * float(angle / dt) : Vector3{};
    sweepAcceleration_ = PendingAcceleration();
    sweepAngularAcceleration_ = PendingAngularAcceleration();
    // The step adds the pending accelerations and damps before it moves; start so that it lands on target.
    const float linearKeep = std::pow(1.0f - std::clamp(float(body_->getLinearDamping()), 0.0f, 1.0f), dt);
    const float angularKeep = std::pow(1.0f - std::clamp(float(body_->getAngularDamping()), 0.0f, 1.0f), dt);
    // Solves keep * v + a * dt = sweep for v. To rise 0.2 in 0.02 against a gravity of -10 without
    // damping, the sweep speed is 10 and the start speed 10.2. The floor of 1e-3 avoids dividing
    // by zero at full damping.
    const Vector3 v = (sweepLinear_ - sweepAcceleration_ * dt) / std::max(linearKeep, 1e-3f);
    const Vector3 w = (sweepAngular_ - sweepAngularAcceleration_ * dt) / std::max(angularKeep, 1e-3f);
    body_->setLinearVelocity(ToBt(v));
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
    sweeping_ = true;
}

// Takes the same dt as BeginSweep, and does nothing if no sweep is under way.
void BodyHandle::EndSweep(float dt) {
    if (!sweeping_) return;
    sweeping_ = false;
    // What the contacts of the step changed stays; the move's own velocity does not.
    const Vector3 contactLinear = linearVelocity() - sweepLinear_;
    const Vector3 contactAngular = angularVelocity() - sweepAngular_;
    // With a saved speed of 1, a sweep of 10 and 7 left after the step, contacts took 3, so the
    // body continues at -2 plus one step of its pending acceleration. The locks are applied again
    // because contacts may have pushed along a frozen axis.
    body_->setLinearVelocity(ConstrainLinear(ToBt(savedLinear_ + sweepAcceleration_ * dt + contactLinear)));
    body_->setAngularVelocity(ConstrainAngular(ToBt(savedAngular_ + sweepAngularAcceleration_ * dt + contactAngular)));
}

bool BodyHandle::StateIsFinite() const {
    const btTransform& t = body_->getWorldTransform();
    const Vector3 p = FromBt(t.getOrigin());
    const Quaternion q = FromBt(t.getRotation());
    return p.isFinite() && q.isFinite() && linearVelocity().isFinite() && angularVelocity().isFinite();
}

void BodyHandle::ResetTo(const Pose& pose) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // A non-finite force left in the sum would spoil the next step as well.
    body_->clearForces();
    Teleport(pose);
}

}  // namespace platform::detail
