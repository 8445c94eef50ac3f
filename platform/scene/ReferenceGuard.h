#pragma once

namespace platform {

class Component;
class Scene;

// Keeps components from running on references that are missing or gone. The scene asks it before a
// component wakes and tells it before destroyed objects are freed; the reflection layer, which knows
// every component's reference fields, installs the one the process uses.
class ReferenceGuard {
public:
    virtual ~ReferenceGuard() = default;
    // False (after one warning) when c lacks a reference it cannot work without: it then never wakes.
    virtual bool ReadyToWake(const Component& c) = 0;
    // Components and objects marked destroyed in scene are about to be freed: every reference to them
    // is cleared, and a live component that loses one it cannot work without is retired.
    virtual void ForgetDestroyed(Scene& scene) = 0;

    // The current engine context's guard.
    static ReferenceGuard* Installed();
    static void Install(ReferenceGuard* guard);
};

}  // namespace platform
