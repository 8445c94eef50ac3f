/*
 * Adapts a callable to the ObjectTemplate interface: each Build runs the stored function again
 * with the given scene and parent.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/scene/ObjectTemplate.h"

namespace platform {

// A template whose hierarchy is built by a function.
class FunctionTemplate final : public ObjectTemplate {
public:
    using Builder = std::function<GameObject&(Scene&, Transform*)>;
    FunctionTemplate(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
    // An empty build_ makes this call throw std::bad_function_call.
    GameObject& Build(Scene& scene, Transform* parent) const override { return build_(scene, parent); }
    const std::string& name() const override { return name_; }

private:
    std::string name_;
    Builder build_;
};

}  // namespace platform
