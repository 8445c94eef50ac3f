#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

namespace platform {

class ReferenceGuard;
class EngineContext;

namespace detail {
// Read on every Time, Random and Input call: a plain thread-local pointer, no lazy initialisation.
extern constinit thread_local EngineContext* tCurrentContext;
}  // namespace detail

// The state one engine's scenes share: its clock, its random source, its change counters, the
// state of modules above this one (input) and the hooks installed for it. Time, Random and Input
// read the context that is current on the calling thread; an engine makes its own current for its
// frames and for the scene work it runs, so two engines in one process never see each other's state.
class EngineContext {
public:
    // Runs on every context, once, before its hooks are first asked for (the reflection layer
    // installs its reference guard through one).
    using Setup = void (*)(EngineContext&);

    EngineContext() = default;
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The context current on this thread; a stand-in of the thread's own while no engine made one current.
    static EngineContext& Current() {
        EngineContext* current = detail::tCurrentContext;
        return current ? *current : StandIn();
    }
    static void MakeCurrent(EngineContext* context) { detail::tCurrentContext = context; }
    static EngineContext* CurrentOrNull() { return detail::tCurrentContext; }
    static void AddSetup(Setup setup);

    Clock& clock() { return clock_; }
    Random& random() { return random_; }

    // Transform change stamps: unique and rising within the context.
    std::uint64_t NextStamp() { return ++lastStamp_; }
    std::uint64_t lastStamp() const { return lastStamp_; }
    // Object layer changes, so that layer caches know when to look again.
    void CountLayerChange() { ++layerChanges_; }
    std::uint64_t layerChanges() const { return layerChanges_; }

    ReferenceGuard* referenceGuard();
    void setReferenceGuard(ReferenceGuard* guard) { guard_ = guard; }

    // The state of type T in this context, made on first use and freed with the context.
    template <typename T> T& Part() {
        const std::size_t slot = SlotOf<T>();
        if (slot < parts_.size() && parts_[slot]) return *static_cast<T*>(parts_[slot].get());
        if (slot >= parts_.size()) parts_.resize(slot + 1);
        parts_[slot] = PartPtr(new T(), PartDeleter{[](void* p) { delete static_cast<T*>(p); }});
        return *static_cast<T*>(parts_[slot].get());
    }

private:
    static EngineContext& StandIn();
    struct PartDeleter {
        void (*free)(void*) = nullptr;
        void operator()(void* p) const { free(p); }
    };
    using PartPtr = std::unique_ptr<void, PartDeleter>;
    static std::size_t NewSlot();
    template <typename T> static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void RunSetups();

    Clock clock_;
    Random random_;
    std::uint64_t lastStamp_ = 0;
    std::uint64_t layerChanges_ = 0;
    ReferenceGuard* guard_ = nullptr;
    std::size_t setupsRun_ = 0;
    std::vector<PartPtr> parts_;
};

}  // namespace platform
