/*
 * Forwards a component's queries and routine calls to its object and that object's scene, so these
 * need an attached component, while lifetime() does not.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"
#include "platform/scene/Scene.h"

namespace platform {

Transform& Component::transform() const { return gameObject_->transform(); }

std::weak_ptr<const void> Component::lifetime() const {
    // The char is a mere token: weak copies watch its ownership, not its value.
    if (!lifetime_) lifetime_ = std::make_shared<char>(0);
    return lifetime_;
}
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
    // A retired component reads as inactive even while its own enabled flag is on.
    return !destroyed_ && !retired_ && gameObject_->activeInHierarchy() && isEnabled();
}

RoutineHandle Component::StartCoroutine(Routine routine) { return scene().routines().Start(*this, std::move(routine)); }
void Component::StopCoroutine(const RoutineHandle& handle) { scene().routines().Stop(handle); }
void Component::StopAllCoroutines() { scene().routines().AbandonOwner(*this); }

}  // namespace platform
