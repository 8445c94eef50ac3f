#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace platform {

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    scene_->context().CountLayerChange();
}

std::uint64_t GameObject::layerChanges() { return EngineContext::Current().layerChanges(); }

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    transform_.gameObject_ = this;
    // A scene without an engine stamps from whichever is current, so its transforms keep no context.
    transform_.context_ = scene.context_;
    // Stamped by its own engine, whichever engine is current while it is made.
    transform_.stamp_ = scene.context().NextStamp();
}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    // An unchanged result ends the walk, so a child switched off by its own flag shields its
    // subtree.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks and the children run, because each child reads it from its parent.
    activeInHierarchy_ = now;
    if (now)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    // Parents before children, as they were created.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Fetched by index on each pass, since a hook may add components and reallocate the
        // vector.
        Component& c = *components_[i];
        if (c.destroyed_ || !activeInHierarchy_) continue;
        if (!c.awoken_) {
            if (scene_->inCreationBatch()) continue;  // the batch awakens it
            scene_->Awaken(c);
        }
        // Awake may have deactivated the object, so the state is tested again.
        if (c.isEnabled() && activeInHierarchy_) scene_->Enable(c);
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActive();
}

void GameObject::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        scene_->Disable(c);
        scene_->routines().AbandonOwner(c);
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActive();
}

}  // namespace platform
