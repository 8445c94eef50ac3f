#pragma once

#include <memory>
#include <vector>

#include "platform/data/Links.h"
#include "platform/scene/Component.h"

namespace platform {

class ComponentType;

// One component of a stored object: a prototype holding its settings (copied into every instance) and
// the references and event wiring to set once the instance's objects exist.
struct ComponentData {
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> prototype;  // never attached to an object
    bool enabled = true;
    std::vector<Link> links;
};

}  // namespace platform
