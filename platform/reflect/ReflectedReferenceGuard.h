#pragma once

#include "platform/scene/ReferenceGuard.h"

namespace platform {

class TypeRegistry;

// The reference guard over reflected fields: a component whose required reference is unset never
// wakes; references to destroyed objects and components are cleared before those are freed, and a
// component that loses a required one is retired. One warning each.
class ReflectedReferenceGuard final : public ReferenceGuard {
public:
    explicit ReflectedReferenceGuard(const TypeRegistry& registry) : registry_(registry) {}

    bool ReadyToWake(const Component& c) override;
    void ForgetDestroyed(Scene& scene) override;

private:
    const TypeRegistry& registry_;
};

}  // namespace platform
