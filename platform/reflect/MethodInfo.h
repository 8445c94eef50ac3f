#pragma once

#include <string>
#include <utility>

#include "platform/reflect/EventArgument.h"

namespace platform {

class Component;

// A public operation of a component that event lists in scene files can call: parameterless, or with
// one fixed argument that the file gives with the call.
class MethodInfo {
public:
    MethodInfo(std::string name, ArgumentKind argument) : name_(std::move(name)), argument_(argument) {}
    MethodInfo(const MethodInfo&) = delete;
    MethodInfo& operator=(const MethodInfo&) = delete;
    virtual ~MethodInfo() = default;

    const std::string& name() const { return name_; }
    ArgumentKind argument() const { return argument_; }
    // target is a component of the declaring type; argument is of argument()'s kind.
    virtual void Invoke(Component& target, const EventArgument& argument) const = 0;

private:
    std::string name_;
    ArgumentKind argument_;
};

}  // namespace platform
