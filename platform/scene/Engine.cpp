#include "platform/scene/Engine.h"

namespace platform {

namespace {
thread_local Engine* tCurrent = nullptr;
// Against float drift: 50 steps of 0.02 within one second of 1/60 frames must all run.
constexpr double kStepTolerance = 1e-7;
}  // namespace

Engine::Scope::Scope(Engine* engine)
    : previous_(tCurrent), previousContext_(EngineContext::CurrentOrNull()),
      changed_(engine && (engine != previous_ || &engine->context_ != previousContext_)) {
    if (changed_) engine->MakeCurrent();
}

Engine::Scope::~Scope() {
    if (!changed_) return;
    tCurrent = previous_;
    EngineContext::MakeCurrent(previousContext_);
}

Engine::Engine() : scene_(std::make_unique<Scene>(this, "")) { MakeCurrent(); }

void Engine::MakeCurrent() {
    tCurrent = this;
    EngineContext::MakeCurrent(&context_);
}

Engine::~Engine() {
    // Teardown runs component and system code (OnDestroy, a driver resetting input): against this
    // engine's state, whichever engine was current.
    const bool wasCurrent = tCurrent == this;
    Engine* const previous = wasCurrent ? nullptr : tCurrent;
    EngineContext* const previousContext = wasCurrent ? nullptr : EngineContext::CurrentOrNull();
    MakeCurrent();
    if (scene_) {
        ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*this, *scene_); });
        scene_.reset();
    }
    found_.clear();
    // Last added first: a later system may lean on an earlier one (an overlay on the renderer's context).
    while (!systems_.empty()) systems_.pop_back();
    tCurrent = previous;
    EngineContext::MakeCurrent(previousContext);
}

Engine* Engine::Current() { return tCurrent; }

std::size_t Engine::NewSlot() {
    static std::size_t next = 0;
    return next++;
}

void Engine::Remember(std::size_t slot, void* system) const {
    if (slot >= found_.size()) found_.resize(slot + 1, nullptr);
    found_[slot] = system;
}

void Engine::SetScene(std::unique_ptr<Scene> scene) {
    const Scope scope(this);
    // The running frame (or a creation batch) still walks the old scene: replace it at the end instead.
    if (inFrame_ || (scene_ && scene_->inCreationBatch())) {
        auto holder = std::make_shared<std::unique_ptr<Scene>>(std::move(scene));
        pendingScene_ = [holder] { return std::move(*holder); };
        return;
    }
    if (scene_) ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*this, *scene_); });
    scene_.reset();
    scene_ = scene ? std::move(scene) : std::make_unique<Scene>(this, "");
    ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(*this, *scene_); });
}

void Engine::RequestSceneChange(std::function<std::unique_ptr<Scene>()> build) {
    if (!inFrame_ && !(scene_ && scene_->inCreationBatch())) {
        const Scope scope(this);
        changingScene_ = true;
        std::unique_ptr<Scene> next = build();
        changingScene_ = false;
        SetScene(std::move(next));
        if (startOverPending_) ApplyStartOver();
        return;
    }
    pendingScene_ = std::move(build);
}

void Engine::ApplyPendingScene() {
    if (!pendingScene_) return;
    auto build = std::move(pendingScene_);
    pendingScene_ = nullptr;
    // The old scene goes before the new one is built, so the new objects never meet the old.
    if (scene_) ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*this, *scene_); });
    // An empty stand-in while the next scene is built, so that code reaching the engine's scene then
    // (an Awake asking Engine::Current()) finds a scene rather than nothing.
    scene_ = std::make_unique<Scene>(this, "");
    std::unique_ptr<Scene> next = build();
    scene_ = next ? std::move(next) : std::make_unique<Scene>(this, "");
    ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(*this, *scene_); });
}

void Engine::StartOver() {
    if (inFrame_ || changingScene_) {
        // At once too, so that a scene built later in this frame wakes to a fresh clock, as the first
        // scene of a run does.
        context_.clock().Restart();
        startOverPending_ = true;
        return;
    }
    const Scope scope(this);
    ApplyStartOver();
}

void Engine::ApplyStartOver() {
    startOverPending_ = false;
    context_.clock().Restart();
    accumulator_ = 0.0;
    fixedClock_ = 0.0;
    lastFixedSteps_ = 0;
    scene_->RunStarts();
}

void Engine::RunFixedSteps() {
    Clock& clock = context_.clock();
    const double fixed = clock.fixedDeltaTime();
    accumulator_ += clock.deltaTime();
    int steps = 0;
    while (fixed > 0.0 && accumulator_ + kStepTolerance >= fixed && steps < maxFixedSteps_) {
        accumulator_ -= fixed;
        fixedClock_ += fixed;
        ++steps;
        clock.BeginFixedStep(fixedClock_);
        scene_->RunFixedUpdate();
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(*this, float(fixed)); });
        clock.EndFixedStep();
        scene_->RunStarts();
    }
    // A frame that would need more steps than allowed drops the rest rather than spiralling.
    if (steps == maxFixedSteps_ && accumulator_ >= fixed) accumulator_ = 0.0;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    lastFixedSteps_ = steps;
}

void Engine::Frame(float deltaSeconds) {
    MakeCurrent();
    inFrame_ = true;
    context_.clock().BeginFrame(deltaSeconds);

    ForEachSystem([&](EngineSystem& s) { s.OnFrameStart(*this); });
    scene_->RunStarts();
    RunFixedSteps();

    scene_->RunStarts();
    scene_->RunUpdate();
    scene_->routines().ResumeAfterUpdate();
    ForEachSystem([&](EngineSystem& s) { s.OnAfterUpdate(*this); });

    scene_->RunLateUpdate();
    ForEachSystem([&](EngineSystem& s) { s.OnLateUpdate(*this); });

    ForEachSystem([&](EngineSystem& s) { s.OnRender(*this); });
    scene_->routines().ResumeEndOfFrame();
    ForEachSystem([&](EngineSystem& s) { s.OnEndOfFrame(*this); });
    scene_->FlushDestroyed();
    ApplyPendingScene();
    scene_->Validate();

    context_.clock().EndFrame();
    inFrame_ = false;
    if (startOverPending_) ApplyStartOver();
}

}  // namespace platform
