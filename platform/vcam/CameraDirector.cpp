/*
 * Moves its object along with the virtual camera handed to Show, blending whenever that camera
 * changes. The last pose applied is kept in shown_ and seeds the next blend, so a change in the
 * middle of a blend carries on from the picture on screen. OnEnable resets this state before
 * joining the system.
 */
#include "platform/vcam/CameraDirector.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/VirtualCameraSystem.h"

namespace platform {

void CameraDirector::OnEnable() {
    system_ = VirtualCameraSystem::Of(*this);
    live_ = nullptr;
    hasShown_ = false;
    blend_.Stop();
    if (system_) system_->Add(*this);
}

void CameraDirector::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
    live_ = nullptr;
}

// With live_ cleared, the next camera shown counts as new, even if it is the same one, and a blend
// starts from shown_.
void CameraDirector::Forget(const VirtualCamera& camera) {
    if (live_ == &camera) live_ = nullptr;
}

void CameraDirector::Show(VirtualCamera* top, float dt) {
    if (!top) {
        live_ = nullptr;
        return;
    }
    const CameraPose& target = top->pose();
    // A camera whose numbers went bad keeps the director where it was.
    if (!target.isFinite()) return;
    if (top != live_) {
        // Before anything has been shown there is no pose to blend from, so the first camera is
        // cut to.
        if (hasShown_)
            blend_.Start(shown_, top->follow, defaultBlend);
        else
            blend_.Stop();
        live_ = top;
    }
    Apply(blend_.Step(target, top->follow, dt));
}

void CameraDirector::Apply(const CameraPose& pose) {
    shown_ = pose;
    hasShown_ = true;
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

void CameraDirector::Reflect(TypeBuilder<CameraDirector>& t) {
    t.Field("defaultBlend", &CameraDirector::defaultBlend)
        .Property("fieldOfView", &CameraDirector::fieldOfView)
        .Property("isBlending", &CameraDirector::isBlending)
        .Property("blendProgress", &CameraDirector::blendProgress);
}

}  // namespace platform
