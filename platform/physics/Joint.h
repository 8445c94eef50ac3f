#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

template <typename T> class TypeBuilder;

class PhysicsWorld;
class Rigidbody;
namespace detail {
class JointHandle;
}

// Angular limits of a joint about its three axes (primary, secondary, their cross product), radians;
// lower > upper leaves an axis free. Positions are always held together.
struct JointAngularLimits {
    Vector3 lower{};
    Vector3 upper{};
    Vector3 bounciness{};
};

// Base of the joints that tie the body on this object to connectedBody (or to its place in the world
// when that is empty). The joint frame sits at anchor (local to this object), with axis as its first
// direction; the two bodies keep the relative pose they had when the joint first took hold.
class Joint : public Component {
public:
    static void Reflect(TypeBuilder<Joint>& t);

    Joint();
    ~Joint() override;

    Rigidbody* connectedBody = nullptr;
    Vector3 anchor{};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    bool enableCollision = false;

    // Angle of the connected body about each joint axis, degrees (0 in the rest pose).
    Vector3 currentAngles() const;
    bool isActive() const;
    // Takes the rest pose (the relative pose the limits are measured from) from the objects as they
    // stand now rather than when the joint first holds: a ragdoll made in its template's pose and then
    // bent into a rider's pose keeps limits about the template's pose. A joint already holding keeps
    // its constraint until it is rebuilt.
    void CaptureRestPose();
    std::uint64_t physicsId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual Vector3 secondaryAxis() const { return Vector3::up(); }
    virtual JointAngularLimits angularLimits() const = 0;

private:
    friend class PhysicsWorld;
    friend class detail::JointHandle;

    std::unique_ptr<detail::JointHandle> handle_;
    // The joint frame in the connected body's object space (in the world without one), taken when the
    // joint first held, so that a rebuilt joint keeps the same rest pose.
    bool restCaptured_ = false;
    Vector3 restPosition_{};
    Quaternion restRotation_{};
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace platform
