/*
 * Moves one virtual camera per late step and keeps the resulting pose for the directors.
 * UpdatePose starts from the transform, lets Follow and Aim damp it toward their targets, writes
 * the result back, and only then adds noise to pose_, so the shake never feeds into the next
 * step's damping. OnEnable joins the engine's system and clears placed_, which makes the next step
 * jump straight to its targets.
 */
#include "platform/vcam/VirtualCamera.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/VirtualCameraSystem.h"

namespace platform {

namespace {

// The share of a gap left after dt seconds with this time constant; none left without damping.
float Remaining(float timeConstant, float dt) {
    // Written as a negation so that NaN, which fails every comparison, also counts as no damping.
    if (!(timeConstant > 0.0f) || !std::isfinite(timeConstant)) return 0.0f;
    // With 0.2 s and a step of 0.1 s, exp(-0.5) leaves about 61 % of the gap. Two half steps
    // multiply to the same share as one whole step.
    return std::exp(-dt / timeConstant);
}

// A lens wider than a half turn, or of no width, draws nothing sensible.
constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;

}  // namespace

void VirtualCameraBody::Reflect(TypeBuilder<VirtualCameraBody>& t) {
    t.Field("binding", &VirtualCameraBody::binding)
        .Field("followOffset", &VirtualCameraBody::followOffset)
        .Field("damping", &VirtualCameraBody::damping);
}

void VirtualCameraAim::Reflect(TypeBuilder<VirtualCameraAim>& t) {
    t.Field("offset", &VirtualCameraAim::offset).Field("damping", &VirtualCameraAim::damping);
}

void LensSettings::Reflect(TypeBuilder<LensSettings>& t) { t.Field("fieldOfView", &LensSettings::fieldOfView); }

CameraNoise* VirtualCamera::noise() const { return attached() ? GetComponent<CameraNoise>() : nullptr; }

void VirtualCamera::Prioritize() {
    if (system_) stamp_ = system_->NextStamp();
}

void VirtualCamera::OnEnable() {
    system_ = VirtualCameraSystem::Of(*this);
    placed_ = false;
    if (system_) system_->Add(*this);
}

void VirtualCamera::OnDisable() {
    // Needs system_ still set: Remove also makes the directors forget this camera.
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

Quaternion VirtualCamera::BindingRotation() {
    switch (body.binding) {
        case FollowBinding::WorldSpace: return Quaternion::identity();
        case FollowBinding::LockToTarget: return follow->rotation();
        case FollowBinding::LockToTargetWithWorldUp: break;
    }
    // A target pointing straight up or down has no heading: the last one holds.
    const Vector3 f = follow->forward();
    const Vector3 flat{f.x, 0.0f, f.z};
    // The limit is on a squared length, so the flat part must be longer than 0.0001.
    if (flat.sqrMagnitude() > 1e-8f) lastHeading_ = Quaternion::LookRotation(flat, Vector3::up());
    return lastHeading_;
}

Vector3 VirtualCamera::Follow(Vector3 current, float dt) {
    const Quaternion frame = BindingRotation();
    const Vector3 desired = follow->position() + frame * body.followOffset;
    if (!placed_) return desired;
    // The gap closes per axis of the binding, so a chase camera can trail loosely behind and keep its
    // height tightly.
    const Vector3 gap = Quaternion::Inverse(frame) * (desired - current);
    const Vector3 left{gap.x * Remaining(body.damping.x, dt), gap.y * Remaining(body.damping.y, dt),
                       gap.z * Remaining(body.damping.z, dt)};
    // Measured back from the desired point, so an axis without damping lands on it.
    return desired - frame * left;
}

Quaternion VirtualCamera::Aim(Vector3 position, Quaternion current, float dt) const {
    const Vector3 toward = lookAt->position() + aim.offset - position;
    // Nearer than 0.00001 m to the aimed point there is no direction to look along.
    if (toward.sqrMagnitude() < 1e-10f) return current;
    const Quaternion desired = Quaternion::LookRotation(toward, Vector3::up());
    if (!placed_) return desired;
    return Quaternion::Slerp(current, desired, 1.0f - Remaining(aim.damping, dt));
}

void VirtualCamera::AddNoise(float dt) {
    CameraNoise* n = noise();
    if (!n || !n->isActiveAndEnabled()) return;
    n->Advance(dt);
    Vector3 offset, turn;
    n->Sample(offset, turn);
    // Uses the rotation before the noise turn; after it, the turn would bend the offset too.
    pose_.position += pose_.rotation * offset;
    pose_.rotation = Quaternion::Normalize(pose_.rotation * Quaternion::Euler(turn));
}

void VirtualCamera::WarnOnce(const char* what) {
    // One flag serves both messages, so a camera warns once in its life, whichever value fails
    // first.
    if (warned_) return;
    warned_ = true;
    Log::WarningF("VirtualCamera \"%s\": %s is not a finite number; the camera stays where it was", name().c_str(),
                  what);
}

void VirtualCamera::UpdatePose(float dt) {
    Transform& t = transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    if (follow) position = Follow(position, dt);
    if (lookAt) rotation = Aim(position, rotation, dt);
    // Checked before the transform is written, since a NaN stored there would be the start of
    // every later step. One bad half discards both.
    if (!position.isFinite() || !rotation.isFinite()) {
        WarnOnce("its follow or look-at placement");
        position = t.position();
        rotation = t.rotation();
    } else if (follow || lookAt) {
        t.SetPositionAndRotation(position, rotation);
    }
    // Set even without targets, so one assigned later is approached with damping.
    placed_ = true;
    float fov = lens.fieldOfView;
    if (!std::isfinite(fov)) {
        WarnOnce("its field of view");
        fov = pose_.fieldOfView;
    }
    pose_ = {position, rotation, Mathf::Clamp(fov, kMinFieldOfView, kMaxFieldOfView)};
    AddNoise(dt);
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("body", &VirtualCamera::body)
        .Field("aim", &VirtualCamera::aim)
        .Field("lens", &VirtualCamera::lens)
        .Property("isCandidate", &VirtualCamera::isCandidate)
        .Method("Prioritize", &VirtualCamera::Prioritize);
}

}  // namespace platform
