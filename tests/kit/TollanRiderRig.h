#pragma once

// A small jointed rider for the code-built kit bike: hips, a spine jointed to them and an arm jointed
// to the spine whose hand holds a grip on the bike through an IK chain. Every body kinematic, every
// collider a trigger, everything tagged "Player" as the bike's own objects must be.

#include "kit/bike_physics/CrashController.h"
#include "kit/rider/IK.h"
#include "kit/rider/RagdollManager.h"
#include "kit/rider/TriggerToCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "tests/kit/TollanRig.h"

namespace tollan_test {

struct RiderRig {
    GameObject* rider = nullptr;
    Tollan::RagdollManager* ragdoll = nullptr;
    Rigidbody* hips = nullptr;
    Rigidbody* spine = nullptr;
    Rigidbody* arm = nullptr;
    Tollan::IK* hand = nullptr;
    Transform* grip = nullptr;
    Tollan::CrashController* crash = nullptr;
};

inline Rigidbody& RiderPart(Scene& s, Transform& parent, const char* name, Vector3 local, Rigidbody* jointTo) {
    GameObject& go = KitChild(s, parent, name, local);
    go.setTag("Player");
    auto& body = go.AddComponent<Rigidbody>();
    body.mass = 8;
    body.isKinematic = true;
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.radius = 0.1f;
    capsule.height = 0.3f;
    capsule.isTrigger = true;
    go.AddComponent<Tollan::TriggerToCollider>();
    if (jointTo) go.AddComponent<CharacterJoint>().connectedBody = jointTo;
    return body;
}

// withRagdoll false leaves the parts without a ragdoll switch above them.
inline RiderRig AddRider(Scene& s, KitRig& bike, bool withRagdoll = true, bool withCrashController = true) {
    s.BeginCreationBatch();
    RiderRig r;
    bike.root->setTag("Player");
    GameObject& rider = KitChild(s, bike.root->transform(), "Rider", {0, 1.0f, -0.1f});
    rider.setTag("Player");
    r.rider = &rider;
    if (withRagdoll) r.ragdoll = &rider.AddComponent<Tollan::RagdollManager>();
    r.hips = &RiderPart(s, rider.transform(), "Hips", {0, 0.1f, 0}, nullptr);
    r.spine = &RiderPart(s, r.hips->transform(), "Spine", {0, 0.3f, 0}, r.hips);
    r.arm = &RiderPart(s, r.spine->transform(), "Arm", {0.2f, 0.3f, 0}, r.spine);
    GameObject& hand = KitChild(s, r.arm->transform(), "Hand", {0, 0, 0.5f});
    hand.setTag("Player");
    // Half a metre from the arm's pivot, as long as the arm.
    r.grip = &KitChild(s, bike.root->transform(), "Grip", {0.2f, 1.4f, 0.3f}).transform();
    r.hand = &hand.AddComponent<Tollan::IK>();
    r.hand->chainLength = 1;
    r.hand->target = r.grip;
    if (withCrashController) r.crash = &bike.root->AddComponent<Tollan::CrashController>();
    s.EndCreationBatch();
    return r;
}

}  // namespace tollan_test
