#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

class PhysicsWorld;
class Rigidbody;
class WheelCollider;
namespace detail {
struct WheelState;
namespace WheelSolver {
WheelState& State(const WheelCollider& wheel);
}
}  // namespace detail

// A wheel on a ray cast: the suspension runs down the object's -Y axis from center, the wheel rolls
// along the object's +Z axis turned by steerAngle about its +Y axis. It carries the nearest rigid
// body above it with a spring and damper and pushes it with tyre forces that follow the friction
// curves; motor and brake torques act on the wheel's own spin. A braked wheel at low speed grips like
// static friction, so a parked vehicle holds on a slope.
class WheelCollider final : public Behaviour {
public:
    static void Reflect(TypeBuilder<WheelCollider>& t);

    WheelCollider();
    ~WheelCollider() override;

    Vector3 center{};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{};
    float mass = 20.0f;                  // of the wheel, for its spin inertia 0.5 m r^2
    float wheelDampingRate = 0.25f;      // spin damping torque per rad/s
    float forceAppPointDistance = 0.0f;  // above the contact point, along the suspension
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    float motorTorque = 0.0f;  // newton metres, positive drives forward
    float brakeTorque = 0.0f;  // newton metres, never negative
    float steerAngle = 0.0f;   // degrees about the wheel's up axis, positive turns right

    float rpm() const;
    bool isGrounded() const;
    // False (and hit cleared) when the wheel is off the ground.
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre on its suspension and its rotation with steering and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Load the suspension carries, newtons.
    float sprungForce() const;
    Rigidbody* attachedRigidbody() const;
    std::uint64_t physicsId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend detail::WheelState& detail::WheelSolver::State(const WheelCollider& wheel);

    std::unique_ptr<detail::WheelState> state_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace platform
