/*
 * Runs the rig pass on each late update: holes are closed, the pose is bound again if its
 * references or parents changed, then loaded, reset to rest, solved and stored. Each constraint
 * holds its own index in constraints_ as slot_, so joining and leaving need no search. Both only
 * mark the binding stale, leaving the work to the next Solve.
 */
#include "platform/rig/RigSystem.h"

#include "platform/rig/RigConstraint.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

RigSystem* RigSystem::Of(const Component& component) {
    Engine* engine = component.gameObject().scene().engine();
    return engine ? &engine->GetOrAddSystem<RigSystem>() : nullptr;
}

void RigSystem::Add(RigConstraint& constraint) {
    // A slot left from an earlier stay may now be a hole or another's place, so the entry itself
    // is compared. Once removed, a constraint joins again at the end and solves last.
    if (constraint.system_ == this && constraint.slot_ < constraints_.size() &&
        constraints_[constraint.slot_] == &constraint)
        return;
    constraint.system_ = this;
    constraint.slot_ = constraints_.size();
    constraints_.push_back(&constraint);
    unbound_ = true;
}

void RigSystem::Remove(RigConstraint& constraint) {
    const std::size_t slot = constraint.slot_;
    if (slot >= constraints_.size() || constraints_[slot] != &constraint) return;
    constraints_[slot] = nullptr;
    ++holes_;
    unbound_ = true;
}

void RigSystem::Compact() {
    std::size_t kept = 0;
    // Order is kept: [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
    for (RigConstraint* c : constraints_) {
        if (!c) continue;
        c->slot_ = kept;
        constraints_[kept++] = c;
    }
    constraints_.resize(kept);
    holes_ = 0;
}

// The references are compared before the hierarchy is walked: a transform still referenced is alive,
// and so is every ancestor it still has.
bool RigSystem::BindingHolds() {
    for (const RigConstraint* c : constraints_)
        if (!c->StillBound()) return false;
    return pose_.HierarchyUnchanged();
}

void RigSystem::Bind() {
    pose_.Clear();
    for (RigConstraint* c : constraints_) {
        c->Rebind();
        // Bones fill the first kMaxBones places, empty ones included, so the index alone tells
        // written from read.
        for (std::size_t k = 0; k < c->bound_.size(); ++k)
            pose_.Include(c->bound_[k], k < std::size_t(RigConstraint::kMaxBones));
    }
    pose_.Finish();
    for (RigConstraint* c : constraints_) {
        c->nodes_.clear();
        for (const Transform* t : c->bound_) c->nodes_.push_back(pose_.IndexOf(t));
    }
    unbound_ = false;
}

void RigSystem::Solve() {
    // Must come first: everything after it dereferences the entries without a null check.
    if (holes_ > 0) Compact();
    if (unbound_ || !BindingHolds()) Bind();
    pose_.Load();
    // A separate loop, since restoring a shared bone after another constraint had solved would
    // undo that result.
    for (RigConstraint* c : constraints_) c->RestorePose(pose_);
    for (RigConstraint* c : constraints_) c->Solve(pose_);
    pose_.Store();
}

void RigSystem::OnLateUpdate(Engine&) { Solve(); }

}  // namespace platform
