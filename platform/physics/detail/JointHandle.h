#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btGeneric6DofSpring2Constraint;

namespace platform {
class Joint;
}

namespace platform::detail {

class BodyHandle;
class BulletWorld;

// The simulated side of a Joint: one six-axis constraint with its linear axes locked and its angular
// axes limited as the joint says, between the connected body (or the world) and the joint's own body.
class JointHandle {
public:
    // Makes the joint's handle, or remakes the one given in place (so that a joint whose bodies changed
    // their centre of mass holds again without a new handle).
    static void Build(std::unique_ptr<JointHandle>& handle, Joint& joint, BodyHandle& own, BodyHandle* connected);
    // Takes the joint's rest pose from these object placements (the connected body's, or none for the
    // world), as Build does when the joint first holds.
    static void CaptureRest(Joint& joint, Vector3 ownPosition, Quaternion ownRotation, const Vector3* connectedPosition,
                            const Quaternion* connectedRotation);
    ~JointHandle();
    JointHandle(const JointHandle&) = delete;
    JointHandle& operator=(const JointHandle&) = delete;

    void AddTo(BulletWorld& world);
    void RemoveFrom(BulletWorld& world);
    bool Uses(const BodyHandle& body) const { return &body == own_ || &body == connected_; }
    bool inWorld() const { return world_ != nullptr; }
    BodyHandle& own() const { return *own_; }
    BodyHandle* connected() const { return connected_; }
    // A body's centre of mass moved since the frames were made.
    bool Stale() const;
    // Angles of the own body relative to the rest pose about the joint axes, degrees.
    Vector3 Angles() const;

private:
    JointHandle() = default;

    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    BodyHandle* own_ = nullptr;
    BodyHandle* connected_ = nullptr;
    std::uint32_t ownRevision_ = 0;
    std::uint32_t connectedRevision_ = 0;
    BulletWorld* world_ = nullptr;
    bool disableCollision_ = true;
};

}  // namespace platform::detail
