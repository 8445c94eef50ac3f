/*
 * Stores the enabled flag and tells the scene of a change only while the object is active.
 */
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject& go = gameObject();
    // The new flag still stands: GameObject::Activate reads it through isEnabled() later.
    if (isDestroyed() || !go.activeInHierarchy()) return;
    if (on)
        go.scene().Enable(*this);
    else
        go.scene().Disable(*this);
}

}  // namespace platform
