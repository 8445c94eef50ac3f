#pragma once

#include <string>

#include "platform/reflect/EventArgument.h"
#include "platform/reflect/SlotPath.h"

namespace platform {

struct ValueType;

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
    std::string pointer;              // where the file wrote it
};

}  // namespace platform
