#include "platform/rig/RigConstraint.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/RigSystem.h"

namespace platform {

float RigConstraint::EffectiveWeight() const { return std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f; }

void RigConstraint::AppendReferences(std::vector<Transform*>& out) const {
    const std::array<Transform*, kMaxBones> bones = Bones();
    out.insert(out.end(), bones.begin(), bones.end());
    AppendInputs(out);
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
        CaptureRest(pose);
        return;
    }
    for (std::size_t i = 0; i < std::size_t(kMaxBones); ++i)
        if (rest_[i].bone) pose.SetLocalPositionAndRotation(Node(i), rest_[i].position, rest_[i].rotation);
}

void RigConstraint::OnEnable() {
    system_ = RigSystem::Of(*this);
    if (system_) system_->Add(*this);
}

void RigConstraint::Unregister() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void RigConstraint::OnDisable() { Unregister(); }

void RigConstraint::OnDestroy() { Unregister(); }

void RigConstraint::Reflect(TypeBuilder<RigConstraint>& t) { t.Field("weight", &RigConstraint::weight); }

}  // namespace platform
