/*
 * Holds what the constraints share: the list of bound transforms, the rest pose of the bones and
 * membership in a rig system. Rebind fills bound_, StillBound checks it against the current
 * fields, and RestorePose and CaptureRest read it, so Rebind must come first.
 */
#include "platform/rig/RigConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/RigSystem.h"

namespace platform {

// Infinity counts as 0, not 1, as does NaN.
float RigConstraint::EffectiveWeight() const { return std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f; }

void RigConstraint::ListSources(std::span<const WeightedTransform> sources, ReferenceList& list) {
    for (const WeightedTransform& s : sources) list.Add(s.transform);
}

void RigConstraint::ListReferences(ReferenceList& list) const {
    // Bones go first, then inputs; StillBound and CaptureRest rely on that layout of bound_.
    for (Transform* bone : Bones()) list.Add(bone);
    ListInputs(list);
}

bool RigConstraint::SourcesAre(std::span<const WeightedTransform> sources, std::span<Transform* const> listed) {
    if (sources.size() != listed.size()) return false;
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (sources[i].transform != listed[i]) return false;
    return true;
}

bool RigConstraint::StillBound() const {
    const std::array<Transform*, kMaxBones> bones = Bones();
    // The size test also covers a list that Rebind has not yet filled.
    if (bound_.size() < bones.size() || !std::equal(bones.begin(), bones.end(), bound_.begin())) return false;
    return InputsAre(std::span<Transform* const>(bound_).subspan(kMaxBones));
}

void RigConstraint::Rebind() {
    bound_.clear();
    ReferenceList list(bound_);
    ListReferences(list);
}

void RigConstraint::CaptureRest(RigPose& pose) {
    for (std::size_t i = 0; i < std::size_t(kMaxBones); ++i) {
        Rest& r = rest_[i];
        r.bone = bound_[i];
        if (r.bone) {
            r.position = pose.localPosition(Node(i));
            r.rotation = pose.localRotation(Node(i));
        }
    }
    restTaken_ = true;
    OnRestCaptured(pose);
}

void RigConstraint::RestorePose(RigPose& pose) {
    // Taken once, before the first solve has moved anything; a bone swapped in later is taken then.
    bool same = restTaken_;
    for (std::size_t i = 0; same && i < std::size_t(kMaxBones); ++i) same = rest_[i].bone == bound_[i];
    if (!same) {
        // Captures the pose as it stands, so there is nothing to put back.
        CaptureRest(pose);
        return;
    }
    // Solvers blend from the pose they find; starting from rest keeps a partial weight from
    // creeping further with each solve.
    for (std::size_t i = 0; i < std::size_t(kMaxBones); ++i)
        if (rest_[i].bone) pose.SetLocalPositionAndRotation(Node(i), rest_[i].position, rest_[i].rotation);
}

void RigConstraint::OnEnable() {
    system_ = RigSystem::Of(*this);
    if (system_) system_->Add(*this);
}

void RigConstraint::Unregister() {
    if (system_) system_->Remove(*this);
    // Makes a second call harmless, as when destruction follows disabling.
    system_ = nullptr;
}

void RigConstraint::OnDisable() { Unregister(); }

void RigConstraint::OnDestroy() { Unregister(); }

void RigConstraint::Reflect(TypeBuilder<RigConstraint>& t) { t.Field("weight", &RigConstraint::weight); }

}  // namespace platform
