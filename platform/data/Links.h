#pragma once

#include <cstdint>
#include <string>

#include "platform/reflect/EventArgument.h"
#include "platform/reflect/SlotPath.h"

namespace platform {

class MethodInfo;
struct ValueType;

enum class LinkKind : std::uint8_t { Object, Transform, Component, Event };

// A reference or event wiring inside a component of a stored hierarchy, set once the instance's objects
// exist: the slot gets the node's object, its transform, or one of its components; an event list gets
// a call of method on that component.
struct Link {
    SlotPath slot;
    LinkKind kind = LinkKind::Object;
    int node = 0;                        // index into the hierarchy's nodes
    int component = -1;                  // index among that node's components
    const ValueType* type = nullptr;     // the reference's type (component references)
    const MethodInfo* method = nullptr;  // events
    EventArgument argument;              // events: the call's fixed argument
};

// A reference or event call read from a file, resolved once the whole file is read (it may name an
// object further down).
struct PendingLink {
    int node = 0;       // the owner component's node
    int component = 0;  // and its index there
    SlotPath slot;
    const ValueType* type = nullptr;  // the reference's type; nullptr for an event call
    std::string target;               // "#Path/To/Object[:Type]"
    std::string method;               // event calls
    EventArgument argument;
    std::string pointer;  // where the file wrote it
};

}  // namespace platform
