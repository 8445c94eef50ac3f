/*
 * Eases from a stored starting pose to a target that may itself keep moving. Start stores the pose
 * in the anchor's frame, and each Step turns it back into world space before mixing.
 */
#include "platform/vcam/CameraBlend.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
constexpr double kEndSlack = 1e-6;  // seconds
}  // namespace

void CameraBlend::Start(const CameraPose& from, const Transform* anchor, float duration) {
    active_ = duration > 0.0f && std::isfinite(duration);
    if (!active_) return;
    duration_ = duration;
    elapsed_ = 0.0;
    fromWorld_ = from;
    anchor_ = anchor;
    from_ = from;
    if (anchor) {
        const Quaternion inverse = Quaternion::Inverse(anchor->rotation());
        from_.position = inverse * (from.position - anchor->position());
        from_.rotation = inverse * from.rotation;
    }
}

float CameraBlend::progress() const { return active_ ? Mathf::Clamp01(float(elapsed_ / duration_)) : 1.0f; }

CameraPose CameraBlend::StartPose(const Transform* anchor) {
    // Once the anchor differs, the blend drops it for good: the start stays fixed in world space
    // even if the old target comes back.
    if (!anchor_ || anchor != anchor_) {
        anchor_ = nullptr;
        return fromWorld_;
    }
    fromWorld_ = {anchor->position() + anchor->rotation() * from_.position,
                  Quaternion::Normalize(anchor->rotation() * from_.rotation), from_.fieldOfView};
    return fromWorld_;
}

CameraPose CameraBlend::Step(const CameraPose& to, const Transform* anchor, float dt) {
    if (!active_) return to;
    if (std::isfinite(dt) && dt > 0.0f) elapsed_ += dt;
    if (elapsed_ + kEndSlack >= duration_) {
        active_ = false;
        return to;
    }
    const float t = float(elapsed_ / duration_);
    // Smoothstep has zero slope at both ends: a quarter of the way through, t = 0.25 gives a
    // weight of about 0.156.
    return CameraPose::Lerp(StartPose(anchor), to, t * t * (3.0f - 2.0f * t));
}

}  // namespace platform
