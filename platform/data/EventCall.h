#pragma once

#include "platform/data/EventArgument.h"
#include "platform/data/MethodInfo.h"

namespace platform {

class Component;

// The callback a scene file wires into an event list, recognisable again when the scene is saved.
struct EventCall {
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
    EventArgument argument;

    void operator()() const { method->Invoke(*target, argument); }
};

}  // namespace platform
