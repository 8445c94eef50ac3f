#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/RigidbodyInterpolation.h"
#include "platform/scene/Component.h"

namespace platform {

template <typename T> class TypeBuilder;

class PhysicsWorld;
namespace detail {
class BodyHandle;
}

// A simulated body. It drives its object's transform after every physics step; setting the transform
// by hand (a respawn) teleports the body there at the next step. Colliders on the object and on child
// objects without a body of their own make up its shape.
//
// Units: metres, kilograms, seconds; angular velocities in radians per second about world axes.
// Settings are plain fields, applied at the next step.
class Rigidbody final : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody>& t);

    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // share of velocity lost per second
    float angularDrag = 0.05f;  // share of angular velocity lost per second
    bool useGravity = true;
    // Moved only by its transform, MovePosition and MoveRotation; pushes dynamic bodies, feels nothing.
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 50.0f;  // radians per second

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);

    // The physics pose (the drawn pose may be interpolated). Setting it teleports at once.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);

    // Centre of mass in the object's local frame; computed from the colliders until set.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments about the body's own axes.
    Vector3 inertiaTensor() const;

    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Physics-aware moves: at the next step the body sweeps to the target with the velocity that the
    // move implies, pushing what is in the way, and keeps its own velocity afterwards.
    void MovePosition(Vector3 target);
    void MoveRotation(Quaternion target);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    std::uint64_t physicsId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    // Refuses values that would poison the simulation (mass <= 0, non-finite numbers): the last good
    // value stays, with one warning per kind of fault.
    void ValidateSettings();
    // Mass and mode as set now, so that an impulse added before the next step already uses them.
    void ApplyMassNow();
    bool Finite(Vector3 v);
    void WarnOnce(unsigned flag, const char* message);
    void WritePose(Vector3 p, Quaternion q);

    std::unique_ptr<detail::BodyHandle> handle_;
    float validMass_ = 1.0f;
    float validDrag_ = 0.0f;
    float validAngularDrag_ = 0.05f;
    unsigned warned_ = 0;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace platform
