#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CreationLimits.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"

namespace platform {

class Engine;
class ObjectTemplate;

// The objects of one loaded scene, the per-hook component lists and the routines.
class Scene {
public:
    explicit Scene(Engine* engine = nullptr, std::string name = "");
    ~Scene();  // OnDisable and OnDestroy of every component, routines abandoned
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Engine* engine() const { return engine_; }
    // The engine's context, or the thread's current one for a scene without an engine.
    EngineContext& context() const { return context_ ? *context_ : EngineContext::Current(); }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A live object from the template at its own placement, or at a world placement, optionally under
    // a parent. Awake runs once the whole hierarchy exists, before Instantiate returns. A template
    // instantiated again from the Awake of its own instance, instantiations nested deeper than the
    // creation limits allow, or one that would make more objects than they allow is refused with one
    // error line (one for all refusals of one outermost creation): the caller gets an empty, inactive
    // object named after the template.
    GameObject& Instantiate(const ObjectTemplate& tpl, Transform* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& tpl, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Takes effect at the end of the frame (or at once outside a frame when immediate).
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // The engine's (or, without one, this scene's own) limits for one instantiation.
    const CreationLimits& creationLimits() const;
    void setCreationLimits(const CreationLimits& limits) { limits_ = limits; }

    // Objects created between Begin and End get Awake/OnEnable at End, in creation order.
    void BeginCreationBatch();
    void EndCreationBatch();
    bool inCreationBatch() const { return batchDepth_ > 0; }

    // An active object by name, or by a path of names from a root ("Bike/Rotator").
    GameObject* Find(std::string_view nameOrPath) const;
    // The first component of T on an active object, in creation order.
    template <typename T> T* FindFirstObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->isDestroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        return nullptr;
    }
    template <typename T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->isDestroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
    }
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    RoutineScheduler& routines() { return routines_; }

    // Frame-loop phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Removes what Destroy asked for.
    void FlushDestroyed();
    // Switches c off for good (OnDisable runs if it was enabled); a retired component never runs again.
    void Retire(Component& c);

    // The first broken invariant between frames (component lists, pending lists, objects, transforms,
    // routine slots), or empty when the books are sound.
    std::string FirstFault() const;
    // Validation builds abort with the first fault; other builds compile it to nothing.
    void Validate() const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class InvariantProbe;  // tests break the books on purpose through it
    void Register(Component& c);
    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void DestroyNow(GameObject& object);
    GameObject& Make(const ObjectTemplate& tpl, Transform* parent, const Vector3* position, const Quaternion* rotation);
    // Why tpl may not be instantiated now; empty when it may.
    std::string Refusal(const ObjectTemplate& tpl) const;
    template <typename Hook> void RunHook(std::vector<Component*>& list, std::uint32_t flag, Hook hook);
    std::string PendingFault() const;
    std::string ComponentFault() const;
    std::string ListFault() const;
    std::string ObjectFault(const GameObject& object) const;

    Engine* engine_;
    EngineContext* context_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Per frame hook, in creation order, the components that may still override it: one that turns out
    // not to is dropped after the pass, so a pass visits only components with work to do.
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> pendingAwake_;  // a destroyed one becomes nullptr until its batch ends
    // Where the pending Awakes of each batch being ended begin: a batch ended inside an Awake (an
    // instantiation) wakes only its own components, before the outer batch goes on.
    std::vector<std::size_t> awakeFrom_;
    // Templates whose instances are being made, outermost first.
    std::vector<const ObjectTemplate*> instantiating_;
    // Objects and components made since the outermost creation began.
    std::size_t created_ = 0;
    bool refusalLogged_ = false;
    CreationLimits limits_;
    std::vector<Component*> pendingStart_;
    // Components enabled that have not started: while none is, the pending Starts (the switched-off
    // ones, which may be many) are not walked.
    std::size_t enabledUnstarted_ = 0;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    int batchDepth_ = 0;
    bool tearingDown_ = false;
    bool flushing_ = false;
    RoutineScheduler routines_;
};

}  // namespace platform
