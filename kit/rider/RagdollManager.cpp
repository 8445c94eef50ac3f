/*
 * Collects the rider's bodies, colliders and IK chains once, then moves them together between two
 * states. Start records the rest poses and parents that Reset later restores, so it has to run
 * while the rider still sits in the bike's hierarchy. Update drives everything from two flags, the
 * controller's isCrashed and resetRider; detached_ and velocitySet keep the one-time parts of a
 * crash from repeating while the flag stays set.
 */
#include "kit/rider/RagdollManager.h"

#include "kit/bike_physics/RB_Controller.h"
#include "kit/rider/IK.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Tollan {

using platform::Rigidbody;

void RagdollManager::Start() {
    colliders.clear();
    rbs.clear();
    ikScripts.clear();
    gameObject().GetComponentsInChildren(colliders, true);
    gameObject().GetComponentsInChildren(rbs, true);
    gameObject().GetComponentsInChildren(ikScripts, true);
    rbScript = GetComponentInParent<RB_Controller>();
    bikeRB = rbScript ? rbScript->GetComponent<Rigidbody>() : nullptr;
    bodyRest_.clear();
    topIndex_.clear();
    topParents_.clear();
    // topIndex_ and topParents_ grow in step, so entry k of one belongs to entry k of the other;
    // bodyRest_ has one entry for each body in rbs.
    for (std::size_t i = 0; i < rbs.size(); ++i) {
        const platform::Transform& t = rbs[i]->transform();
        bodyRest_.push_back({t.localPosition(), t.localRotation()});
        if (HasBodyAbove(*rbs[i])) continue;
        topIndex_.push_back(i);
        topParents_.push_back(t.parent());
    }
    SetAnimated(true);
}

// The climb stops at the rider's own object. Going further could meet the bike's Rigidbody, and
// then no body would count as top-most.
bool RagdollManager::HasBodyAbove(const Rigidbody& body) const {
    for (const platform::Transform* t = body.transform().parent(); t && t != &transform(); t = t->parent())
        if (t->gameObject().GetComponent<Rigidbody>()) return true;
    return false;
}

// A rider removed while thrown off takes its loose bodies along.
void RagdollManager::OnDestroy() {
    if (!detached_) return;
    for (std::size_t i : topIndex_)
        if (rbs[i]) scene().Destroy(rbs[i]->gameObject());
    detached_ = false;
}

void RagdollManager::SetAnimated(bool animated) {
    for (platform::Collider* c : colliders)
        if (c) c->isTrigger = animated;
    for (Rigidbody* body : rbs)
        if (body) body->isKinematic = animated;
}

void RagdollManager::Update() {
    // Reset uses rbScript unchecked and relies on this return; without a controller a requested
    // reset stays pending.
    if (!rbScript) return;
    if (rbScript->isCrashed) Crash();
    if (resetRider) Reset();
}

void RagdollManager::Crash() {
    for (IK* ik : ikScripts)
        if (ik) ik->hasCrashed = true;
    // Crash runs again in each frame the flag is set, but the bodies may leave their parents only
    // once, with their world pose kept.
    if (!detached_) {
        for (std::size_t i : topIndex_)
            if (rbs[i]) rbs[i]->transform().SetParent(nullptr, true);
        detached_ = true;
    }
    for (platform::Collider* c : colliders)
        if (c) c->isTrigger = false;
    for (Rigidbody* body : rbs) {
        if (!body) continue;
        // Made dynamic first, so that the bike's velocity goes to a body physics already moves.
        body->isKinematic = false;
        // Only the top-most body takes over the bike's motion; the others follow through their joints.
        if (!velocitySet && bikeRB) body->setVelocity(bikeRB->velocity());
        velocitySet = true;
    }
}

void RagdollManager::Reset() {
    // Cleared here, or the next Update would start the crash again.
    rbScript->isCrashed = false;
    velocitySet = false;
    for (IK* ik : ikScripts)
        if (ik) ik->hasCrashed = false;
    SetAnimated(true);
    // Parents come first: the rest poses are local, so they only put a body in its place once it
    // hangs below its old parent again.
    if (detached_) {
        for (std::size_t k = 0; k < topIndex_.size(); ++k)
            if (Rigidbody* body = rbs[topIndex_[k]]; body && topParents_[k])
                body->transform().SetParent(topParents_[k], false);
        for (std::size_t i = 0; i < rbs.size() && i < bodyRest_.size(); ++i)
            if (rbs[i]) rbs[i]->transform().SetLocalPositionAndRotation(bodyRest_[i].position, bodyRest_[i].rotation);
        detached_ = false;
    }
    resetRider = false;
}

void RagdollManager::Reflect(platform::TypeBuilder<RagdollManager>& t) {
    using R = RagdollManager;
    t.State("resetRider", &R::resetRider)
        .State("colliders", &R::colliders)
        .State("rbs", &R::rbs)
        .State("ikScripts", &R::ikScripts)
        .State("rbScript", &R::rbScript)
        .State("bikeRB", &R::bikeRB)
        .State("velocitySet", &R::velocitySet)
        .State("topParents", &R::topParents_)
        .Property("isRagdoll", &R::isRagdoll);
}

}  // namespace Tollan
