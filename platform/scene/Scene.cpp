/*
 * Owns a scene's objects and drives their components from creation through waking, starting and
 * per-frame hooks to destruction. Creation batches hold back Awake and OnEnable until the
 * outermost batch ends; Start then waits for RunStarts, and the update passes call only components
 * that have started. Destruction is queued: FlushDestroyed runs the callbacks, clears references
 * and frees memory last. All of it shares the registration-ordered component lists, the
 * per-component state flags and the count of enabled components that have not started, which
 * FirstFault cross-checks between frames.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/ReferenceGuard.h"

namespace platform {

Scene::Scene(Engine* engine, std::string name)
    : engine_(engine), context_(engine ? &engine->context() : nullptr), name_(std::move(name)) {}

// Works in two passes: every component is disabled and loses its routines before the first
// OnDestroy runs. The objects themselves are freed only after this body, so callbacks in either
// pass can still reach their neighbours.
Scene::~Scene() {
    const Engine::Scope scope(engine_);
    tearingDown_ = true;
    for (auto& o : objects_)
        for (auto& c : o->components_) {
            Disable(*c);
            routines_.AbandonOwner(*c);
        }
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->awoken_ && !c->destroyed_) {
                // Set before the call, as in the other destruction paths, so code reached from
                // OnDestroy already sees the component as destroyed.
                c->destroyed_ = true;
                c->OnDestroy();
            }
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    ++created_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& go = *objects_.back();
    if (parent) {
        // Linked by hand in both directions. A new child takes over its parent's active state
        // here, so one made below an inactive parent does not wake when components are registered
        // on it.
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return go;
}

GameObject& Scene::Instantiate(const ObjectTemplate& tpl, Transform* parent) {
    return Make(tpl, parent, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const ObjectTemplate& tpl, Vector3 position, Quaternion rotation, Transform* parent) {
    return Make(tpl, parent, &position, &rotation);
}

const CreationLimits& Scene::creationLimits() const { return engine_ ? engine_->creationLimits() : limits_; }

// Builds inside a creation batch, so the whole copy stands before its first Awake. A refused
// template still yields an object, since callers get a reference: an inactive one with the
// template's name, made without building the template.
GameObject& Scene::Make(const ObjectTemplate& tpl, Transform* parent, const Vector3* position,
                        const Quaternion* rotation) {
    BeginCreationBatch();
    const std::string refusal = Refusal(tpl);
    GameObject* go = nullptr;
    if (refusal.empty()) {
        // The template stays on the list until its Awakes have run: that is where copies of itself start.
        instantiating_.push_back(&tpl);
        go = &tpl.Build(*this, parent);
    } else {
        // One line for a runaway: the copies it still tries are refused alike without more lines.
        if (!refusalLogged_) Log::Error(refusal);
        refusalLogged_ = true;
        go = &CreateGameObject(tpl.name(), parent);
        go->SetActive(false);
    }
    // Must come before the batch ends: the Awakes run in EndCreationBatch and are to find the
    // final pose. rotation is dereferenced along with position, so both are given or neither.
    if (position) go->transform().SetPositionAndRotation(*position, *rotation);
    EndCreationBatch();
    if (refusal.empty()) instantiating_.pop_back();
    return *go;
}

std::string Scene::Refusal(const ObjectTemplate& tpl) const {
    const auto name = [&] {
        return "template \"" + Printable::Text(tpl.name(), Printable::kPath, Printable::Keep::Ends) + "\"";
    };
    // Compares addresses, not names: two different templates that share a name do not block each
    // other.
    if (std::find(instantiating_.begin(), instantiating_.end(), &tpl) != instantiating_.end())
        return name() + " instantiates itself while its instance is being made; refused";
    const CreationLimits& limits = creationLimits();
    // The new template is not on the list yet. With maxDepth 3, three templates under way refuse a
    // fourth.
    if (int(instantiating_.size()) >= limits.maxDepth)
        return "instantiating " + name() + ": templates instantiated one inside the other more than " +
               std::to_string(limits.maxDepth) + " deep; refused";
    const std::size_t count = tpl.creationCount();
    // Written as a subtraction so that a huge count cannot overflow a sum; the first test keeps
    // the subtraction from wrapping below zero. With maxObjects 100 and 90 created, a count of 10
    // passes (90 > 90 is false) and a count of 11 is refused (90 > 89).
    if (count > limits.maxObjects || created_ > limits.maxObjects - count)
        return "instantiating " + name() + " would make more than " + std::to_string(limits.maxObjects) +
               " objects and components at once; refused (--max-objects)";
    return {};
}

// Enters the component in every hook list whether or not it uses the hook; RunHook drops it once
// its flag is cleared. Appending to all lists together gives them the common order that ListFault
// checks.
void Scene::Register(Component& c) {
    ++created_;
    components_.push_back(&c);
    fixedUpdates_.push_back(&c);
    updates_.push_back(&c);
    lateUpdates_.push_back(&c);
    pendingStart_.push_back(&c);
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) {
        Awaken(c);
        // Asked again after Awaken, because Awake may have disabled the component or deactivated
        // its object.
        if (c.isEnabled() && c.gameObject().activeInHierarchy()) Enable(c);
    }
}

void Scene::BeginCreationBatch() {
    if (batchDepth_ > 0) {
        // A nested batch only deepens the count; its components wake with the outermost one.
        ++batchDepth_;
        return;
    }
    // The outermost creation (a load, or an instantiation outside any Awake) counts afresh.
    if (awakeFrom_.empty()) {
        created_ = 0;
        refusalLogged_ = false;
    }
    ++batchDepth_;
    // Remembers where this batch's components begin, as entries before it belong to batches still
    // being woken.
    awakeFrom_.push_back(pendingAwake_.size());
}

// Wakes the components from this batch's start index on. Say three wait from index 0 and the
// second one's Awake instantiates two more: the inner batch starts at 3, wakes entries 3 and 4 and
// shrinks the list back to 3, and the outer loop goes on at index 2.
void Scene::EndCreationBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // An Awake may instantiate: that batch wakes its own components (after these) and removes them.
    PELMORA_ASSERT(!awakeFrom_.empty() && awakeFrom_.back() <= pendingAwake_.size(), "creation batches out of step");
    const std::size_t from = awakeFrom_.back();
    // Uses an index and reads the size afresh, since an inner batch may reallocate the vector.
    for (std::size_t i = from; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        // The entry is null when a flush during an earlier Awake freed that component.
        if (!c || c->destroyed_ || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
        Awaken(*c);
        if (c->isEnabled() && c->gameObject().activeInHierarchy()) Enable(*c);
    }
    pendingAwake_.resize(from);
    awakeFrom_.pop_back();
}

// Wakes a component at most once. A component the guard turns down is retired, which also shuts it
// out of Enable and RunStarts.
void Scene::Awaken(Component& c) {
    if (c.awoken_ || c.retired_) return;
    // A scene built between frames (a load, a test) wakes against its own engine's state.
    const Engine::Scope scope(engine_);
    if (ReferenceGuard* guard = context().referenceGuard(); guard && !guard->ReadyToWake(c)) {
        Retire(c);
        return;
    }
    // Set before the call, so that activating the object from within Awake cannot run Awake a
    // second time.
    c.awoken_ = true;
    c.Awake();
}

// Pairs with Disable: enabledCalled_ makes OnEnable and OnDisable alternate, and repeated calls do
// nothing.
void Scene::Enable(Component& c) {
    if (c.enabledCalled_ || c.destroyed_ || c.retired_ || !c.awoken_) return;
    c.enabledCalled_ = true;
    // enabledUnstarted_ equals the number of components with enabledCalled_ set and started_
    // clear. Each change to either flag has to adjust it, because RunStarts skips its whole pass
    // when it is 0.
    if (!c.started_) ++enabledUnstarted_;
    const Engine::Scope scope(engine_);
    c.OnEnable();
}

// Does nothing unless OnEnable was called before, so destruction paths can call it on any
// component, even one that did not wake.
void Scene::Disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    if (!c.started_) --enabledUnstarted_;
    const Engine::Scope scope(engine_);
    c.OnDisable();
}

void Scene::Destroy(GameObject& object) {
    // Everything goes with a scene being torn down; an OnDestroy that destroys more must not free
    // objects while the teardown walks them.
    if (object.destroyRequested_ || tearingDown_) return;
    // Marks the object at once, which makes a second Destroy a no-op and hides it from roots()
    // while it waits for the flush.
    object.destroyRequested_ = true;
    pendingDestroyObjects_.push_back(&object);
    // Inside a frame the request stays queued, because the passes walk lists of raw pointers.
    // Between frames it is carried out here, unless a flush is already running and will pick it
    // up.
    if ((!engine_ || !engine_->inFrame()) && !flushing_) FlushDestroyed();
}

void Scene::Destroy(Component& component) {
    // A Transform cannot be destroyed on its own, only with its object. destroyed_ is not set
    // until the flush, so one component may be queued twice; the flush skips the second entry.
    if (component.destroyed_ || tearingDown_ || dynamic_cast<Transform*>(&component)) return;
    pendingDestroyComponents_.push_back(&component);
    if ((!engine_ || !engine_->inFrame()) && !flushing_) FlushDestroyed();
}

// Runs the callbacks for the object and everything below it but frees nothing. Components already
// destroyed are skipped, so queuing both a parent and its child still gives each component a
// single OnDestroy.
void Scene::DestroyNow(GameObject& object) {
    // Children first is not required; disable everything below, then tear down.
    for (Transform* child : object.transform_.children()) DestroyNow(child->gameObject());
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        Disable(*c);
        routines_.AbandonOwner(*c);
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    // Needed for children: they arrive through the recursion, not through Destroy, and the final
    // sweep of the flush frees only marked objects.
    object.destroyRequested_ = true;
}

// Repeats callbacks, detaching and reference clearing until both queues are empty, then unlinks
// the raw pointers, and only then frees the owners.
void Scene::FlushDestroyed() {
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty()) return;
    const Engine::Scope scope(engine_);
    // OnDestroy may destroy more, also between frames: that joins this pass, which frees nothing until
    // nothing is pending, instead of freeing under it.
    flushing_ = true;
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Component*> comps;
        // Takes the queue away before walking it, since OnDestroy may append to the member; those
        // entries get the next round.
        comps.swap(pendingDestroyComponents_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            Disable(*c);
            routines_.AbandonOwner(*c);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroyObjects_);
        for (GameObject* o : objs) DestroyNow(*o);
        // A separate loop after all callbacks of the round, so each OnDestroy still sees its place
        // in the hierarchy. Detaching keeps a surviving parent from holding a pointer to a freed
        // child.
        for (GameObject* o : objs) o->transform_.DetachFromParent();
        // Before anything is freed; a component retired here may destroy more in OnDisable.
        if (ReferenceGuard* guard = context().referenceGuard()) guard->ForgetDestroyed(*this);
    }
    flushing_ = false;
    // Unlink destroyed components and objects, then free them.
    auto dead = [](const Component* c) { return c->destroyed_; };
    // These lists do not own their components and must let go of them before the erasures below
    // free the memory. remove_if keeps the order of the rest, on which ListFault relies.
    for (auto* list : {&components_, &fixedUpdates_, &updates_, &lateUpdates_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
    // Batches being ended hold positions in the pending Awakes: clear the entry, keep its place.
    for (Component*& c : pendingAwake_)
        if (c && c->destroyed_) c = nullptr;
    for (auto& o : objects_) {
        // Such an object is freed whole further down, together with its components.
        if (o->destroyRequested_) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed_; }), cs.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyRequested_; }),
                   objects_.end());
}

// Takes a component out of use without destroying it: it stays registered, but Awaken, Enable and
// RunStarts pass over it from now on.
void Scene::Retire(Component& c) {
    if (c.retired_) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->attached())
        b->setEnabled(false);
    else
        Disable(c);
    c.retired_ = true;
}

// A plain name matches the first active object at any depth. A path is split at its first slash:
// "Car/Body/Wheel" looks for a root named "Car" and hands "Body/Wheel" to its transform. An
// inactive or missing match does not end the search, so a later root of the same name is tried
// too. Returns nullptr when nothing fits.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->name() != rootName) continue;
        Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->destroyRequested_) out.push_back(o.get());
    return out;
}

// Starts what is ready and compacts the list in the same walk. From A ready, B inactive, C retired
// and D ready, B moves to index 0 and the list shrinks to 1. kept cannot pass i, so no unread
// entry is overwritten.
void Scene::RunStarts() {
    if (enabledUnstarted_ == 0) return;
    // Start may create components; they are appended and started in this pass if active.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->retired_) continue;
        if (!c->awoken_ || !c->isActiveAndEnabled()) {
            pendingStart_[kept++] = c;
            continue;
        }
        // The flag and the count change together before Start runs; if Start disables its own
        // component, Disable sees started_ and does not count it down again.
        c->started_ = true;
        if (c->enabledCalled_) --enabledUnstarted_;
        c->Start();
    }
    pendingStart_.resize(kept);
}

// Calls one hook on the started, active components, in registration order. Entries are only
// removed after the loop, so that the indices stay true while hooks run and append to the list.
template <typename Hook> void Scene::RunHook(std::vector<Component*>& list, std::uint32_t flag, Hook hook) {
    // Components created during the pass wait for the next one (after their Start).
    const std::size_t count = list.size();
    bool drop = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->wantsHook(flag)) {
            drop = true;
            continue;
        }
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        hook(*c);
    }
    // A hook's flag is cleared for good when the base version runs; new components still want it.
    if (drop)
        list.erase(std::remove_if(list.begin(), list.end(), [flag](const Component* c) { return !c->wantsHook(flag); }),
                   list.end());
}

namespace {

std::string Named(const char* problem, const Component& c) {
    return std::string(problem) + " ('" +
           Printable::Text(c.gameObject().name(), Printable::kPath, Printable::Keep::Ends) + "')";
}

// part must hold members of whole in whole's order, each once; a member of whole that part leaves out
// must be one it may leave out. The first offender, or nullptr.
template <typename MayLeaveOut> const Component* OutOfStep(const std::vector<Component*>& whole,
                                                           const std::vector<Component*>& part,
                                                           MayLeaveOut mayLeaveOut) {
    // Walks both lists once, with j at the next expected member of part. For whole A B C D and
    // part A C, B and D must be allowed to be absent. For part A C B, the B is still unmatched at
    // the end and is returned.
    std::size_t j = 0;
    for (const Component* c : whole) {
        if (j < part.size() && part[j] == c)
            ++j;
        else if (!mayLeaveOut(*c))
            return c;
    }
    return j < part.size() ? part[j] : nullptr;
}

}  // namespace

// Returns an empty string when all is in order. The sequence matters: open batches and pending
// destructions would upset the later checks, and ComponentFault rules out null entries before
// ListFault dereferences them.
std::string Scene::FirstFault() const {
    if (std::string fault = PendingFault(); !fault.empty()) return fault;
    if (std::string fault = ComponentFault(); !fault.empty()) return fault;
    if (std::string fault = ListFault(); !fault.empty()) return fault;
    for (const auto& o : objects_)
        if (std::string fault = ObjectFault(*o); !fault.empty()) return fault;
    if (const char* fault = routines_.FirstFault()) return std::string("routines: ") + fault;
    return {};
}

// Asserts only in builds that define PELMORA_VALIDATE; otherwise it does nothing. It belongs
// between frames, as an open batch or a queued destruction counts as a fault.
void Scene::Validate() const {
#ifdef PELMORA_VALIDATE
    const std::string fault = FirstFault();
    PELMORA_ASSERT(fault.empty(), fault.c_str());
#endif
}

std::string Scene::PendingFault() const {
    if (batchDepth_ != 0 || !awakeFrom_.empty() || !pendingAwake_.empty() || !instantiating_.empty())
        return "a creation batch is still open between frames";
    if (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty())
        return "destructions are still pending after the flush";
    return {};
}

// Every registered component is alive and belongs to a live object of this scene, which lists it.
std::string Scene::ComponentFault() const {
    std::size_t owned = 0;
    // The loop below starts from the registered components, so it would not meet one that an
    // object owns without registration; a differing total reveals it.
    for (const auto& o : objects_) owned += o->components_.size();
    if (owned != components_.size()) return "the scene's components differ from its objects' components";
    for (const Component* c : components_) {
        if (!c || !c->gameObject_) return "a registered component has no object";
        if (c->destroyed_) return Named("a destroyed component is still registered", *c);
        const GameObject& o = *c->gameObject_;
        if (o.scene_ != this || o.destroyRequested_) return Named("a component's object is gone or elsewhere", *c);
        const auto& cs = o.components_;
        if (std::none_of(cs.begin(), cs.end(), [c](const auto& own) { return own.get() == c; }))
            return Named("a component's object does not list it", *c);
    }
    return {};
}

// The per-hook lists and the pending Starts follow the registration order, and leave out only what
// may be left out: a component that no longer wants the hook, or one started or retired.
std::string Scene::ListFault() const {
    const struct {
        const std::vector<Component*>* list;
        std::uint32_t flag;
        const char* name;
    } hooks[] = {{&fixedUpdates_, Component::kFixedUpdateHook, "fixed update"},
                 {&updates_, Component::kUpdateHook, "update"},
                 {&lateUpdates_, Component::kLateUpdateHook, "late update"}};
    for (const auto& h : hooks) {
        const std::uint32_t flag = h.flag;
        if (const Component* c =
                OutOfStep(components_, *h.list, [flag](const Component& m) { return !m.wantsHook(flag); }))
            return Named((std::string("the ") + h.name + " list is out of step with the registered components").c_str(),
                         *c);
    }
    if (const Component* c =
            OutOfStep(components_, pendingStart_, [](const Component& m) { return m.started_ || m.retired_; }))
        return Named("the pending Starts are out of step with the registered components", *c);
    // OutOfStep lets a started component be absent but does not demand it, so one still listed in
    // the right place needs this separate check.
    for (const Component* c : pendingStart_)
        if (c->started_) return Named("a started component waits for its Start", *c);
    // Recounts what Enable, Disable and RunStarts keep up to date step by step. A count wrongly at
    // 0 would make RunStarts return early and leave components without their Start.
    const auto waiting = std::count_if(components_.begin(), components_.end(),
                                       [](const Component* c) { return c->enabledCalled_ && !c->started_; });
    if (std::size_t(waiting) != enabledUnstarted_) return "the count of enabled components waiting to start is wrong";
    return {};
}

std::string Scene::ObjectFault(const GameObject& object) const {
    // Named only once a fault is found: a sound check allocates nothing.
    const auto named = [&object](const char* problem) {
        return "object '" + Printable::Text(object.name(), Printable::kPath, Printable::Keep::Ends) + "': " + problem;
    };
    if (object.scene_ != this) return named("belongs to another scene");
    if (object.destroyRequested_) return named("destroyed, yet it outlived the flush");
    for (const auto& c : object.components_)
        if (c->gameObject_ != &object) return named("one of its components names another object");
    const Transform* parent = object.transform_.parent();
    // A parent marked destroyed should have taken this child with it in DestroyNow, so a survivor
    // below it means the hierarchy and the flush disagree.
    if (parent && (parent->gameObject().scene_ != this || parent->gameObject().destroyRequested_))
        return named("it hangs below an object that is gone or elsewhere");
    if (const char* fault = object.transform_.FirstFault()) return named(fault);
    return {};
}

// The three passes differ only in list, flag and call, which must match: with another hook's flag,
// RunHook would drop components that still want this one.
void Scene::RunFixedUpdate() {
    RunHook(fixedUpdates_, Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
    RunHook(updates_, Component::kUpdateHook, [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
    RunHook(lateUpdates_, Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
}

}  // namespace platform
