#pragma once

namespace platform {

class Engine;
class Scene;

// A service attached to the frame loop (input, physics, rendering, audio). Each hook runs at its point
// of the frame; systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame: poll input, dispatch user-interface events.
    virtual void OnFrameStart(Engine&) {}
    // After FixedUpdate of every component in one fixed step: step the world, report contacts.
    virtual void OnFixedStep(Engine&, float /*fixedDeltaTime*/) {}
    // After Update and the routines that follow it.
    virtual void OnAfterUpdate(Engine&) {}
    // After LateUpdate: constraint rigs, virtual cameras.
    virtual void OnLateUpdate(Engine&) {}
    virtual void OnRender(Engine&) {}
    // After the end-of-frame routines, before destroyed objects are removed.
    virtual void OnEndOfFrame(Engine&) {}
    // The scene is about to be replaced; its objects still exist.
    virtual void OnSceneUnloading(Engine&, Scene&) {}
    virtual void OnSceneLoaded(Engine&, Scene&) {}
};

}  // namespace platform
