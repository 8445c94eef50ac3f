#pragma once

#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Collider;
class Rigidbody;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class IK;
class RB_Controller;

// Switches the kit rider between animated (bodies kinematic, colliders triggers, IK posing it on the
// bike) and ragdoll (bodies physical, colliders solid, IK idle): a ragdoll in every frame the bike's
// crash flag is set, animated again in the frame resetRider is set, which also clears the flag. The
// reset comes after the crash step, so within one frame a reset wins.
//
// While it is a ragdoll the rider's top-most bodies leave the bike's hierarchy (their place in the world
// kept), so that the bike's own motion no longer carries them; the reset puts them back under the bike
// with every body in its rest place, and the IK chains pose the rider from there.
class RagdollManager : public platform::Behaviour {
public:
    bool resetRider = false;  // asked by the recovery key

    bool isRagdoll() const { return detached_; }
    // The bodies that leave the bike in a crash: those without a body of the rider above them.
    int detachedBodies() const { return int(topIndex_.size()); }

    static void Reflect(platform::TypeBuilder<RagdollManager>& t);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct RestPose {
        platform::Vector3 position;
        platform::Quaternion rotation;
    };
    void Crash();
    void Reset();
    void SetAnimated(bool animated);
    bool HasBodyAbove(const platform::Rigidbody& body) const;

    std::vector<platform::Collider*> colliders;
    std::vector<platform::Rigidbody*> rbs;
    std::vector<IK*> ikScripts;
    RB_Controller* rbScript = nullptr;
    platform::Rigidbody* bikeRB = nullptr;
    bool velocitySet = false;

    // Each body's local rest pose, in the order of rbs; the top-most bodies (indices into rbs) and their
    // parents.
    std::vector<RestPose> bodyRest_;
    std::vector<std::size_t> topIndex_;
    std::vector<platform::Transform*> topParents_;
    bool detached_ = false;
};

}  // namespace Tollan
