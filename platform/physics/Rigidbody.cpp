/*
 * Offers a body's settings, velocities, forces and pose to game code and passes them on to a
 * BodyHandle owned by the component. The component joins a PhysicsWorld when enabled and leaves it
 * when disabled or destroyed; in between, world_ is null. Settings are plain fields that can be
 * written at any time, so they are checked when a step or a force call needs them. The pose is
 * read from the handle unless the transform's version shows a later move by hand.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {
// One bit for each kind of warning, so that one number remembers them all: mass and drag together
// give 1 | 2 = 3.
enum : unsigned {
    kWarnMass = 1u << 0,
    kWarnDrag = 1u << 1,
    kWarnNonFinite = 1u << 2,
};
}  // namespace

Rigidbody::Rigidbody() : handle_(std::make_unique<detail::BodyHandle>(*this)) {}

Rigidbody::~Rigidbody() {
    // Runs while handle_ still exists, which Remove needs; members are destroyed after this body.
    if (world_) world_->Remove(*this);
}

// Each kind of warning is logged once per component, and later cases are corrected or ignored
// silently.
void Rigidbody::WarnOnce(unsigned flag, const char* message) {
    if (warned_ & flag) return;
    warned_ |= flag;
    Log::WarningF("Rigidbody on '%s': %s", gameObject().name().c_str(), message);
}

bool Rigidbody::Finite(Vector3 v) {
    if (v.isFinite()) return true;
    WarnOnce(kWarnNonFinite, "a value that is not a finite number was ignored");
    return false;
}

// Bad values are replaced in the public fields by the last good ones: after a mass of 5, setting
// -1 puts 5 back. Drag and angular drag are restored separately, so one bad value leaves the other
// alone.
void Rigidbody::ValidateSettings() {
    if (std::isfinite(mass) && mass > 0.0f) {
        validMass_ = mass;
    } else {
        WarnOnce(kWarnMass, "mass must be above 0; the previous mass is kept");
        mass = validMass_;
    }
    const bool dragOk = std::isfinite(drag) && drag >= 0.0f;
    const bool angularOk = std::isfinite(angularDrag) && angularDrag >= 0.0f;
    if (!dragOk || !angularOk)
        WarnOnce(kWarnDrag, "drag must be a finite number of 0 or more; the previous value is kept");
    if (dragOk)
        validDrag_ = drag;
    else
        drag = validDrag_;
    if (angularOk)
        validAngularDrag_ = angularDrag;
    else
        angularDrag = validAngularDrag_;
    // No earlier value is kept for this one; it goes to 50 without a warning.
    if (!std::isfinite(maxAngularVelocity) || maxAngularVelocity < 0.0f) maxAngularVelocity = 50.0f;
}

// Forces call this first, so that a mass changed since the last step already counts for them.
void Rigidbody::ApplyMassNow() {
    ValidateSettings();
    if (handle_->MassSettingsChanged()) handle_->ApplyMassSettings();
}

void Rigidbody::OnEnable() {
    world_ = PhysicsWorld::Of(*this);
    if (world_) world_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Does nothing after OnDisable, because Remove has set world_ to null.
void Rigidbody::OnDestroy() {
    if (world_) world_->Remove(*this);
}

Vector3 Rigidbody::velocity() const { return handle_->linearVelocity(); }

void Rigidbody::setVelocity(Vector3 v) {
    if (Finite(v)) handle_->setLinearVelocity(v);
}

Vector3 Rigidbody::angularVelocity() const { return handle_->angularVelocity(); }

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (Finite(w)) handle_->setAngularVelocity(w);
}

Vector3 Rigidbody::position() const {
    // A transform moved by hand since the last step is where the body goes next.
    if (!world_ || transform().version() != handle_->writtenVersion) return transform().position();
    // Under interpolation the transform may hold the blended pose, so the simulated one is
    // returned instead.
    return handle_->current.position;
}

Quaternion Rigidbody::rotation() const {
    if (!world_ || transform().version() != handle_->writtenVersion) return transform().rotation();
    return handle_->current.rotation;
}

// The version is recorded after the write, so the next step does not place the body a second time.
// Outside a world only the transform changes, and Add takes the pose from it later.
void Rigidbody::WritePose(Vector3 p, Quaternion q) {
    transform().SetPositionAndRotation(p, q);
    if (!world_) return;
    handle_->Teleport({p, q});
    handle_->writtenVersion = transform().version();
}

void Rigidbody::setPosition(Vector3 p) {
    // The kept half comes from rotation(), not from the transform, so a blended rotation is not
    // written back as the real one.
    if (Finite(p)) WritePose(p, rotation());
}

void Rigidbody::setRotation(Quaternion q) {
    if (!q.isFinite()) {
        WarnOnce(kWarnNonFinite, "a value that is not a finite number was ignored");
        return;
    }
    WritePose(position(), Quaternion::Normalize(q));
}

Vector3 Rigidbody::centerOfMass() const { return handle_->centerOfMass(); }

void Rigidbody::setCenterOfMass(Vector3 local) {
    if (!Finite(local)) return;
    handle_->SetCenterOfMass(local);
    if (world_) world_->MarkStructureDirty();
}

void Rigidbody::ResetCenterOfMass() {
    handle_->ResetCenterOfMass();
    if (world_) world_->MarkStructureDirty();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Outside a world the transform is the pose to go by, so the point is worked out from it.
    if (!world_) return transform().TransformPoint(handle_->centerOfMass());
    return handle_->worldCenterOfMass();
}

Vector3 Rigidbody::inertiaTensor() const { return handle_->inertia(); }

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // A point that is not finite gives the body's plain linear velocity.
    if (!worldPoint.isFinite()) return velocity();
    return handle_->PointVelocity(worldPoint);
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Finite(force)) return;
    ApplyMassNow();
    handle_->AddForce(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    if (!Finite(force)) return;
    ApplyMassNow();
    // Turns the local force into world space with the simulated rotation, not the blended one.
    handle_->AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (!Finite(force) || !Finite(worldPosition)) return;
    ApplyMassNow();
    handle_->AddForceAtPosition(force, worldPosition, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Finite(torque)) return;
    ApplyMassNow();
    handle_->AddTorque(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    if (!Finite(torque)) return;
    ApplyMassNow();
    handle_->AddTorque(rotation() * torque, mode);
}

// Only stores the target, which the next step carries out in ApplyPendingMove. A second call
// before that step replaces the first.
void Rigidbody::MovePosition(Vector3 target) {
    if (!Finite(target)) return;
    handle_->movePositionPending = true;
    handle_->movePosition = target;
}

void Rigidbody::MoveRotation(Quaternion target) {
    if (!target.isFinite()) {
        WarnOnce(kWarnNonFinite, "a value that is not a finite number was ignored");
        return;
    }
    handle_->moveRotationPending = true;
    // Normalized here so that the step can use it as a pure rotation.
    handle_->moveRotation = Quaternion::Normalize(target);
}

bool Rigidbody::IsSleeping() const { return handle_->IsSleeping(); }
void Rigidbody::Sleep() { handle_->Sleep(); }
void Rigidbody::WakeUp() { handle_->WakeUp(); }

// Settings are registered through member pointers, while velocities and pose pass a getter alone.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("interpolation", &Rigidbody::interpolation)
        .Field("constraints", &Rigidbody::constraints)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Property("velocity", &Rigidbody::velocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity)
        .Property("position", &Rigidbody::position)
        .Property("worldCenterOfMass", &Rigidbody::worldCenterOfMass)
        .Property("isSleeping", &Rigidbody::IsSleeping)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
}

}  // namespace platform
