/*
 * Keeps the enabled constraints in joining order and solves them on each late update. Each
 * constraint stores its own index, so Add and Remove find its entry without a search.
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
    // Adding a constraint that is already listed changes nothing; a second entry would solve it
    // twice.
    if (constraint.system_ == this && constraint.slot_ < constraints_.size() &&
        constraints_[constraint.slot_] == &constraint)
        return;
    constraint.system_ = this;
    constraint.slot_ = constraints_.size();
    constraints_.push_back(&constraint);
}

void RigSystem::Remove(RigConstraint& constraint) {
    const std::size_t slot = constraint.slot_;
    if (slot >= constraints_.size() || constraints_[slot] != &constraint) return;
    constraints_[slot] = nullptr;
    ++holes_;
}

// Closes the holes in place without changing the order: A, null, B becomes A, B, and B's slot goes
// from 2 to 1.
void RigSystem::Compact() {
    std::size_t kept = 0;
    for (RigConstraint* c : constraints_) {
        if (!c) continue;
        c->slot_ = kept;
        constraints_[kept++] = c;
    }
    constraints_.resize(kept);
    holes_ = 0;
}

void RigSystem::Solve() {
    if (holes_ > 0) Compact();
    // All restores finish before the first solve; otherwise a later constraint's restore could
    // undo an earlier one's result on a shared bone.
    for (RigConstraint* c : constraints_) c->RestorePose();
    for (RigConstraint* c : constraints_) c->Solve();
}

void RigSystem::OnLateUpdate(Engine&) { Solve(); }

}  // namespace platform
