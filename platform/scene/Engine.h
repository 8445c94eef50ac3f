#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/scene/CreationLimits.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Scene.h"

namespace platform {

// Owns the running scene and the attached systems, and runs the frame in its fixed order:
// input, fixed steps (FixedUpdate, physics, contacts), Update, routines, LateUpdate, rigs and cameras,
// rendering, end-of-frame routines, destruction, a requested scene change. Each engine has its own
// context (clock, random source, input, counters, hooks); engines in one process never share state.
class Engine {
public:
    // Makes an engine (and its context) current for a stretch of work, then puts back what was.
    class Scope {
    public:
        explicit Scope(Engine* engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous_;
        EngineContext* previousContext_;
        bool changed_;
    };

    static constexpr int kDefaultMaxFixedStepsPerFrame = 16;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame is running or that was created or run last on this thread; nullptr when none.
    static Engine* Current();
    // This engine for the static calls (Time, Random, Input) from now on, until another takes over.
    void MakeCurrent();

    EngineContext& context() { return context_; }

    Scene& scene() { return *scene_; }
    // Replaces the scene: at once between frames (the old one is torn down first), at the end of the
    // frame when called during one, since the frame still walks the old scene.
    void SetScene(std::unique_ptr<Scene> scene);
    // Builds and swaps in a scene at the end of the running frame (at once between frames).
    void RequestSceneChange(std::function<std::unique_ptr<Scene>()> build);
    bool sceneChangePending() const { return static_cast<bool>(pendingScene_); }

    // Systems run in the order added and go in the reverse order; the engine owns them.
    template <typename T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    // The first system of this type. Found once, then kept in a slot of its type, so that queries
    // that reach a system on every call (ray casts) do not walk the systems each time.
    template <typename T> T* GetSystem() const {
        const std::size_t slot = SlotOf<T>();
        if (slot < found_.size() && found_[slot]) return static_cast<T*>(found_[slot]);
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                Remember(slot, t);
                return t;
            }
        return nullptr;
    }
    template <typename T> T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem(std::make_unique<T>());
    }

    // One frame of this real length (seconds).
    void Frame(float deltaSeconds);
    bool inFrame() const { return inFrame_; }
    // Fixed steps the last frame ran.
    int lastFixedStepCount() const { return lastFixedSteps_; }
    int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
    void setMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n < 1 ? 1 : n; }

    // What one load or instantiation may create; the engine's scenes and scene loading use them.
    const CreationLimits& creationLimits() const { return creationLimits_; }
    void setCreationLimits(const CreationLimits& limits) { creationLimits_ = limits; }

    // From the end of the running frame (at once between frames) the engine goes on as a run does from
    // its first frame: the clock and the fixed steps from zero, and the scene's pending Starts run
    // before the next frame. A replayed ride and its recording both begin so, and so match.
    void StartOver();

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void RunFixedSteps();
    void ApplyPendingScene();
    void ApplyStartOver();

    // Slots are numbered per system type across the process; systems are only ever added, so the first
    // of a type, once found, stays the first.
    static std::size_t NewSlot();
    template <typename T> static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void Remember(std::size_t slot, void* system) const;

    // By index over the systems there at the start: a system added during a pass (the physics world,
    // made when the first body wakes inside another system's hook) joins from the next pass.
    template <typename F> void ForEachSystem(F f) {
        const std::size_t count = systems_.size();
        for (std::size_t i = 0; i < count; ++i) f(*systems_[i]);
    }

    // First, so that the scene and the systems, which lean on it, go before it.
    EngineContext context_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::vector<void*> found_;  // by slot: the system found for that type
    std::unique_ptr<Scene> scene_;
    std::function<std::unique_ptr<Scene>()> pendingScene_;
    double accumulator_ = 0.0;
    double fixedClock_ = 0.0;
    int lastFixedSteps_ = 0;
    int maxFixedSteps_ = kDefaultMaxFixedStepsPerFrame;
    CreationLimits creationLimits_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool startOverPending_ = false;
    // A scene is being built between frames.
    bool changingScene_ = false;
};

}  // namespace platform
