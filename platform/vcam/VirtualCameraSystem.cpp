/*
 * Keeps the candidate cameras and the directors of an engine and runs their late step in two
 * passes: all cameras are posed first, then a single live camera is picked and shown by every
 * director, so directors work from this step's poses. The lists hold plain pointers and own
 * nothing, so whatever was added must be removed before it is destroyed.
 */
#include "platform/vcam/VirtualCameraSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/CameraDirector.h"
#include "platform/vcam/VirtualCamera.h"

namespace platform {

namespace {

template <typename T> void Erase(std::vector<T*>& list, const T& item) {
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

VirtualCameraSystem::VirtualCameraSystem() {
    cameras_.reserve(kReserved);
    directors_.reserve(kReserved);
}

VirtualCameraSystem* VirtualCameraSystem::Of(const Component& component) {
    if (!component.attached()) return nullptr;
    Engine* engine = component.gameObject().scene().engine();
    return engine ? &engine->GetOrAddSystem<VirtualCameraSystem>() : nullptr;
}

void VirtualCameraSystem::Add(VirtualCamera& camera) {
    // Taken before the duplicate check: adding a listed camera again renews its stamp without
    // listing it twice.
    camera.stamp_ = NextStamp();
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void VirtualCameraSystem::Remove(VirtualCamera& camera) {
    Erase(cameras_, camera);
    for (CameraDirector* d : directors_) d->Forget(camera);
}

void VirtualCameraSystem::Add(CameraDirector& director) {
    if (std::find(directors_.begin(), directors_.end(), &director) == directors_.end()) directors_.push_back(&director);
}

void VirtualCameraSystem::Remove(CameraDirector& director) { Erase(directors_, director); }

VirtualCamera* VirtualCameraSystem::Live() const {
    VirtualCamera* best = nullptr;
    // Stamps differ between cameras, so list order never decides: at equal priority, stamp 7 beats
    // stamp 3.
    for (VirtualCamera* c : cameras_)
        if (!best || c->priority > best->priority || (c->priority == best->priority && c->stamp_ > best->stamp_))
            best = c;
    return best;
}

void VirtualCameraSystem::OnLateUpdate(Engine&) {
    const float dt = Time::deltaTime();
    for (VirtualCamera* c : cameras_) c->UpdatePose(dt);
    VirtualCamera* live = Live();
    for (CameraDirector* d : directors_) d->Show(live, dt);
}

}  // namespace platform
