#pragma once

#include <memory>

namespace platform {

class Component;

// A component a tool points at across frames without keeping it alive: it reads as nullptr once the
// component is destroyed or freed (a scene change), so a tool never reaches a dead one.
class LiveComponent {
public:
    LiveComponent() = default;
    explicit LiveComponent(Component& component);

    Component* get() const;
    void reset();
    // Points at this component (alive or not): a tool asking whether it still shows it.
    bool Is(const Component* component) const { return component && component == component_; }

private:
    Component* component_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

}  // namespace platform
