/*
 * Hands out the watched component only after the lifetime shows that its memory still exists,
 * because isDestroyed() can be asked only then.
 */
#include "platform/devtools/LiveComponent.h"

#include "platform/scene/Component.h"

namespace platform {

LiveComponent::LiveComponent(Component& component) : component_(&component), lifetime_(component.lifetime()) {}

Component* LiveComponent::get() const {
    if (!component_ || lifetime_.expired() || component_->isDestroyed()) return nullptr;
    return component_;
}

void LiveComponent::reset() {
    component_ = nullptr;
    lifetime_.reset();
}

}  // namespace platform
