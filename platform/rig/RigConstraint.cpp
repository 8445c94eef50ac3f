/*
 * Keeps the rest pose of a constraint's bones and its membership in the rig system. RestorePose
 * runs before Solve in each pass: the first time it records the pose, afterwards it writes it
 * back. Switching the constraint off does not discard the recorded pose.
 */
#include "platform/rig/RigConstraint.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/RigSystem.h"
#include "platform/scene/Transform.h"

namespace platform {

float RigConstraint::EffectiveWeight() const { return std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f; }

void RigConstraint::CaptureRest() {
    const std::array<Transform*, kMaxBones> bones = Bones();
    for (int i = 0; i < kMaxBones; ++i) {
        Rest& r = rest_[std::size_t(i)];
        r.bone = bones[std::size_t(i)];
        if (r.bone) {
            r.position = r.bone->localPosition();
            r.rotation = r.bone->localRotation();
        }
    }
    // Set before the hook, which may already read the recorded pose.
    restTaken_ = true;
    OnRestCaptured();
}

void RigConstraint::RestorePose() {
    // Taken once, before the first solve has moved anything; a bone swapped in later is taken then.
    const std::array<Transform*, kMaxBones> bones = Bones();
    bool same = restTaken_;
    for (int i = 0; same && i < kMaxBones; ++i) same = rest_[std::size_t(i)].bone == bones[std::size_t(i)];
    // Nothing is written back after a capture, since the bones already stand in the pose just
    // recorded.
    if (!same) {
        CaptureRest();
        return;
    }
    for (const Rest& r : rest_)
        if (r.bone) r.bone->SetLocalPositionAndRotation(r.position, r.rotation);
}

Quaternion RigConstraint::RestLocalRotation(const Transform& bone) const {
    for (const Rest& r : rest_)
        if (r.bone == &bone) return r.rotation;
    return bone.localRotation();
}

void RigConstraint::OnEnable() {
    system_ = RigSystem::Of(*this);
    if (system_) system_->Add(*this);
}

// Disabling and then destroying calls this twice; the cleared pointer makes the second call do
// nothing.
void RigConstraint::Unregister() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void RigConstraint::OnDisable() { Unregister(); }

void RigConstraint::OnDestroy() { Unregister(); }

void RigConstraint::Reflect(TypeBuilder<RigConstraint>& t) { t.Field("weight", &RigConstraint::weight); }

}  // namespace platform
