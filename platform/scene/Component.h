#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class GameObject;
class Transform;
class Scene;
class Routine;
class RoutineHandle;
class Collider;
struct Collision;
struct PointerEventData;

// Base of every component. Override only the hooks you need: the loop stops calling a hook whose base
// version has run once, so unused hooks cost nothing per frame.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    // False for a component not (yet) added to an object, such as a stored template's prototype.
    bool attached() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    // Behaviours can be switched off; plain components are always enabled.
    virtual bool isEnabled() const { return true; }
    // The object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // Off for good: it lacked, or lost, a reference it cannot work without (see ReferenceGuard).
    bool isRetired() const { return retired_; }
    // Expires when this component is freed: for callers that keep a plain pointer to it beyond its
    // life (a wired event call).
    std::weak_ptr<const void> lifetime() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

    // Routines are owned by this component's object: deactivating or destroying it abandons them.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Lifecycle hooks, in frame order.
    virtual void Awake() { hooks_ &= ~kAwakeHook; }
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
    virtual void Update() { hooks_ &= ~kUpdateHook; }
    virtual void LateUpdate() { hooks_ &= ~kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks after each step.
    virtual void OnCollisionEnter(const Collision&) { hooks_ &= ~kCollisionHook; }
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Pointer events delivered to a widget's components.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

    // Hook flags the loop consults; set while the base versions have not run.
    enum : std::uint32_t {
        kAwakeHook = 1u << 0,
        kFixedUpdateHook = 1u << 1,
        kUpdateHook = 1u << 2,
        kLateUpdateHook = 1u << 3,
        kCollisionHook = 1u << 4,
    };
    bool wantsHook(std::uint32_t hook) const { return (hooks_ & hook) != 0; }

private:
    friend class GameObject;
    friend class Scene;
    friend class InvariantProbe;  // tests break the books on purpose through it

    GameObject* gameObject_ = nullptr;
    std::uint32_t hooks_ = ~0u;
    // Made on first request; freed with the component, which expires every weak copy.
    mutable std::shared_ptr<const void> lifetime_;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool retired_ = false;
};

}  // namespace platform
