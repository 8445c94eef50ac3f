#pragma once

#include <vector>

#include "platform/core/EventList.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Animator;
class Collider;
class GameObject;
class Joint;
class ObjectTemplate;
class Rigidbody;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

class CameraController;
class KestrelBikeController;

// Throws the rider off on a hard hit: the live bike and rider give way to a dummy bike and a rider
// ragdoll made in the bike's pose, moving as the bike moved and bent as the rider sat, the bike's own
// object is switched off and the chase cameras follow the ragdoll's hip. ReEnableBike undoes it where
// the bike stood. Sits on the bike's root, beside its rigid body.
class RagdollActivator : public platform::Behaviour {
public:
    KestrelBikeController* bikeController = nullptr;
    CameraController* cameraController = nullptr;
    const platform::ObjectTemplate* dummyBikePrefab = nullptr;
    const platform::ObjectTemplate* characterRagdollPrefab = nullptr;
    platform::Animator* characterAnimator = nullptr;
    // Change of velocity (m/s) a collision must exceed to crash the bike: its impulse over the mass.
    float impactThreshold = 10.0f;
    // Contacts at or below the height of the collider's centre (in the lean frame) never crash it.
    bool IgnoreBottomCollision = true;
    platform::EventList onRagdollActivated;
    platform::EventList onBikeReEnabled;

    // Restores the bike if it is in a crash; otherwise nothing happens and no event runs.
    void ReEnableBike();
    // Crashes now unless a crash is in progress.
    void ForceActivateRagdoll();
    void ResetBike();
    bool IsRagdollActive() const { return isRagdollActivated; }
    // The rider ragdoll of the crash in progress, nullptr outside one.
    platform::GameObject* characterRagdollInstance() const { return characterRagdollInstance_; }
    platform::GameObject* bikeRagdollInstance() const { return bikeRagdollInstance_; }
    // The ragdoll's hip bone, which the cameras follow during a crash.
    platform::Transform* hipTransform() const { return hipTransform_; }

    // The two camera hand-overs, listening to the two events.
    void setCameraTargetToRagdoll();
    void resetCameratoBike();

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnDestroy() override;

    static void Reflect(platform::TypeBuilder<RagdollActivator>& t);

private:
    void ActivateRagdoll();
    // The collision is hard enough and high enough on the bike to throw the rider off.
    bool Crashes(const platform::Collision& collision) const;
    void PoseRagdoll(platform::GameObject& ragdoll);
    void LaunchBodies(platform::GameObject& dummy, platform::GameObject& ragdoll);
    void DestroyRagdolls();

    platform::Rigidbody* bikeRigidbody = nullptr;
    bool isRagdollActivated = false;
    platform::GameObject* bikeRagdollInstance_ = nullptr;
    platform::GameObject* characterRagdollInstance_ = nullptr;
    platform::Transform* hipTransform_ = nullptr;
    platform::Collider* bikeCollider = nullptr;
    // Kept between crashes, so that only the first crash allocates.
    std::vector<platform::Rigidbody*> bodies_;
    std::vector<platform::Joint*> joints_;
};

}  // namespace Kestrel
