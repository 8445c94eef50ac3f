#pragma once

#include "platform/render/RenderWorld.h"

namespace platform {

// A component's place in its engine's render world, held while the component is active: Join in
// OnEnable, Leave in OnDisable.
template <typename T, ComponentList<T>& (RenderWorld::*List)()> class RenderWorldEntry {
public:
    void Join(T& component) {
        world_ = RenderWorld::Of(component);
        if (world_) (world_->*List)().Add(component);
    }
    void Leave(T& component) {
        if (world_) (world_->*List)().Remove(component);
        world_ = nullptr;
    }
    RenderWorld* world() const { return world_; }

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace platform
