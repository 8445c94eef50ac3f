#pragma once

#include <memory>

#include "platform/reflect/EventArgument.h"
#include "platform/reflect/MethodInfo.h"

namespace platform {

class Component;

// The callback a scene file wires into an event list, recognisable again when the scene is saved.
// A target freed since the wiring (destroyed on its own) is not called.
struct EventCall {
    Component* target = nullptr;
    std::weak_ptr<const void> targetLifetime;
    const MethodInfo* method = nullptr;
    EventArgument argument;

    void operator()() const {
        if (!targetLifetime.expired()) method->Invoke(*target, argument);
    }
};

}  // namespace platform
