#include "bike/RagdollActivator.h"

#include "bike/CameraController.h"
#include "bike/KestrelBikeController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace Kestrel {

using platform::GameObject;
using platform::Quaternion;
using platform::Rigidbody;
using platform::Transform;
using platform::Vector3;

// ---- Set-up and the collision test ----

void RagdollActivator::Start() {
    // The body and collider are looked up once, so a collider assigned to bikeReferences later is
    // not noticed.
    bikeRigidbody = GetComponent<Rigidbody>();
    bikeCollider = bikeController->bikeReferences.collider;
    onRagdollActivated.AddListener([this] { setCameraTargetToRagdoll(); });
    onBikeReEnabled.AddListener([this] { resetCameratoBike(); });
}

void RagdollActivator::OnCollisionEnter(const platform::Collision& collision) {
    if (isRagdollActivated || !Crashes(collision)) return;
    ActivateRagdoll();
}

bool RagdollActivator::Crashes(const platform::Collision& collision) const {
    if (collision.contactCount == 0 || !bikeRigidbody) return false;
    const Transform* lean = bikeController->bikeReferences.LeanTransform;
    // Only the first contact decides, and heights are taken in the lean frame, so they tilt with
    // the bike. With the centre at 0.6, a contact at 0.6 or 0.2 is ignored however hard it is, and
    // one at 0.9 goes on to the impulse test. Without a lean transform or collider the impulse
    // alone decides.
    if (IgnoreBottomCollision && lean && bikeCollider) {
        const float h = lean->InverseTransformPoint(collision.GetContact(0).point).y;
        const float c = lean->InverseTransformPoint(bikeCollider->bounds().center).y;
        if (h <= c) return false;  // a landing or a scrape along the bottom
    }
    // A massless body cannot be thrown about by a change of velocity.
    const float mass = bikeRigidbody->mass;
    // The negated comparison also turns away a mass that is not a number, which mass <= 0 would
    // let through.
    if (!(mass > 0.0f)) return false;
    // At the default threshold of 10, a mass of 200 crashes on an impulse of 2500 (12.5 m/s) but
    // not on 2000, which gives exactly 10.
    return collision.impulse.magnitude() / mass > impactThreshold;
}

// ---- The crash ----

void RagdollActivator::ForceActivateRagdoll() {
    if (!isRagdollActivated) ActivateRagdoll();
}

void RagdollActivator::ActivateRagdoll() {
    // With either template unset the bike rides on: the flag stays false and no event runs.
    if (!dummyBikePrefab || !characterRagdollPrefab) return;
    isRagdollActivated = true;
    const Transform& lean = *bikeController->bikeReferences.LeanTransform;
    const Vector3 at = lean.position();
    const Quaternion facing = lean.rotation();
    platform::Scene& s = scene();
    bikeRagdollInstance_ = &s.Instantiate(*dummyBikePrefab, at, facing);
    characterRagdollInstance_ = &s.Instantiate(*characterRagdollPrefab, at, facing);
    PoseRagdoll(*characterRagdollInstance_);
    LaunchBodies(*bikeRagdollInstance_, *characterRagdollInstance_);
    // Pose and velocity are copied while the bike is still active. The event comes last, because
    // its camera listener needs characterRagdollInstance_.
    gameObject().SetActive(false);
    onRagdollActivated.Invoke();
}

// The ragdoll takes the rider's pose through the bones' world rotations alone, parents first; a bone
// only one of the two skeletons has keeps the template's rotation. Its joints measure their limits
// from the template's pose, not from the rider's.
void RagdollActivator::PoseRagdoll(GameObject& ragdoll) {
    joints_.clear();
    ragdoll.GetComponentsInChildren(joints_, true);
    // Must precede the loop below, or the rider's bent pose would become the rest pose.
    for (platform::Joint* j : joints_) j->CaptureRestPose();
    const platform::Animator* ragdollAnimator = ragdoll.GetComponentInChildren<platform::Animator>(true);
    if (!ragdollAnimator || !characterAnimator) return;
    for (int i = 0; i < int(platform::HumanBodyBones::LastBone); ++i) {
        const auto bone = platform::HumanBodyBones(i);
        Transform* from = characterAnimator->GetBoneTransform(bone);
        Transform* to = ragdollAnimator->GetBoneTransform(bone);
        // Turning a parent carries its children along, and each child's own world rotation then
        // replaces that. Set child first, a later 30 degree turn of the parent would leave the
        // child 30 degrees off.
        if (from && to) to->setRotation(from->rotation());
    }
}

void RagdollActivator::LaunchBodies(GameObject& dummy, GameObject& ragdoll) {
    bodies_.clear();
    dummy.GetComponentsInChildren(bodies_, true);
    ragdoll.GetComponentsInChildren(bodies_, true);
    // A forced crash skips the body test in Crashes, so a missing body is handled here and the
    // ragdolls start at rest.
    const Vector3 v = bikeRigidbody ? bikeRigidbody->velocity() : Vector3::zero();
    const Vector3 w = bikeRigidbody ? bikeRigidbody->angularVelocity() : Vector3::zero();
    for (Rigidbody* body : bodies_) {
        body->setVelocity(v);
        body->setAngularVelocity(w);
    }
}

// ---- Recovery ----

void RagdollActivator::ResetBike() {
    if (isRagdollActivated) ReEnableBike();
}

void RagdollActivator::ReEnableBike() {
    if (!isRagdollActivated) return;
    DestroyRagdolls();
    gameObject().SetActive(true);
    bikeController->canAccelerate = true;
    if (platform::AudioSource* engine = bikeController->bikeAudio.engineSound)
        engine->setPitch(bikeController->bikeAudio.minPitch);
    // Only the lean is straightened; the root is not moved, so the bike returns where it crashed.
    bikeController->bikeReferences.LeanTransform->setLocalRotation(Quaternion::identity());
    if (bikeRigidbody) {
        bikeRigidbody->setVelocity(Vector3::zero());
        bikeRigidbody->setAngularVelocity(Vector3::zero());
    }
    // Cleared before the event, so listeners that ask IsRagdollActive already get false.
    isRagdollActivated = false;
    onBikeReEnabled.Invoke();
}

// Clearing the pointers lets OnDestroy call this again after a recovery without destroying
// anything twice. The hip bone is part of the rider ragdoll, so its pointer goes too.
void RagdollActivator::DestroyRagdolls() {
    if (bikeRagdollInstance_) scene().Destroy(*bikeRagdollInstance_);
    if (characterRagdollInstance_) scene().Destroy(*characterRagdollInstance_);
    bikeRagdollInstance_ = nullptr;
    characterRagdollInstance_ = nullptr;
    hipTransform_ = nullptr;
}

// The ragdolls belong to the crash: a bike removed while it lies crashed takes them along.
void RagdollActivator::OnDestroy() { DestroyRagdolls(); }

// ---- Cameras ----

void RagdollActivator::setCameraTargetToRagdoll() {
    const platform::Animator* animator =
        characterRagdollInstance_ ? characterRagdollInstance_->GetComponentInChildren<platform::Animator>(true)
                                  : nullptr;
    hipTransform_ = animator ? animator->GetBoneTransform(platform::HumanBodyBones::Hips) : nullptr;
    if (cameraController) cameraController->SetCameratarget(hipTransform_, hipTransform_);
}

void RagdollActivator::resetCameratoBike() {
    if (cameraController) cameraController->resetCameratarget();
}

// ---- Reflection ----

void RagdollActivator::Reflect(platform::TypeBuilder<RagdollActivator>& t) {
    using R = RagdollActivator;
    // Private members with a trailing underscore are entered without it.
    t.Required("bikeController", &R::bikeController)
        .Field("cameraController", &R::cameraController)
        .Required("dummyBikePrefab", &R::dummyBikePrefab)
        .Required("characterRagdollPrefab", &R::characterRagdollPrefab)
        .Required("characterAnimator", &R::characterAnimator)
        .Field("impactThreshold", &R::impactThreshold)
        .Field("IgnoreBottomCollision", &R::IgnoreBottomCollision)
        .Field("onRagdollActivated", &R::onRagdollActivated)
        .Field("onBikeReEnabled", &R::onBikeReEnabled)
        .State("bikeRigidbody", &R::bikeRigidbody)
        .State("isRagdollActivated", &R::isRagdollActivated)
        .State("bikeRagdollInstance", &R::bikeRagdollInstance_)
        .State("characterRagdollInstance", &R::characterRagdollInstance_)
        .State("hipTransform", &R::hipTransform_)
        .State("bikeCollider", &R::bikeCollider)
        .Method("ReEnableBike", &R::ReEnableBike)
        .Method("ForceActivateRagdoll", &R::ForceActivateRagdoll)
        .Method("ResetBike", &R::ResetBike);
}

}  // namespace Kestrel
