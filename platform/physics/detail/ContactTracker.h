#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"

class btCollisionDispatcher;

namespace platform {
class Collider;
}

namespace platform::detail {

// Turns the step's contact manifolds into collider pairs, compares them with the last step's and calls
// the enter and exit hooks, sorted by the two colliders' ids so the order never depends on memory.
class ContactTracker {
public:
    void Collect(btCollisionDispatcher& dispatcher);
    // registered: the colliders still in the world, sorted by id; a pair whose collider left the world
    // (deactivated or destroyed in an earlier callback) is skipped.
    void Dispatch(const std::vector<Collider*>& registered);
    // A collider left the world or changed role: its pairs end without a callback.
    void Forget(const Collider& collider);
    void Clear();
    // Storage for this many touching pairs; never shrinks.
    void Reserve(std::size_t pairs);
    int pairCount() const { return int(previous_.size()); }

private:
    struct Pair {
        std::uint64_t lo = 0;
        std::uint64_t hi = 0;
        Collider* a = nullptr;  // the collider with id lo
        Collider* b = nullptr;
        bool trigger = false;
        bool entering = false;  // for events: enter or exit
        int count = 0;
        std::array<ContactPoint, Collision::kMaxContacts> points{};  // seen from a
        Vector3 impulseOnA{};
        Vector3 relativeVelocity{};  // b minus a
    };

    Pair& PairFor(Collider* a, Collider* b, bool trigger);
    void SortAndMerge();
    void FindEvents();
    void AppendMissing(const std::vector<Pair>& from, const std::vector<Pair>& other, bool entering);
    void Deliver(const Pair& pair, const std::vector<Collider*>& registered);
    static void Merge(Pair& into, const Pair& from);

    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Pair> events_;
    // A callback may add colliders (a crash making its ragdoll): growth waits until the events are out.
    bool dispatching_ = false;
    std::size_t pendingReserve_ = 0;
};

}  // namespace platform::detail
