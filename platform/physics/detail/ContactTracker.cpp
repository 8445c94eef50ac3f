/*
 * Collect reduces the dispatcher's manifolds to one record per pair of colliders, sorted by id, in
 * current_. Dispatch compares that list with previous_, copies the differences into events_, makes
 * current_ the new previous_ and only then calls the hooks. Because events_ holds copies, a hook
 * may lead to Forget, which edits the other two lists, without disturbing the loop. Collect has to
 * run before each Dispatch: current_ is left empty afterwards, so a second Dispatch in a row would
 * report every remembered pair as an exit.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ObjectResolver.h"
#include "platform/scene/GameObject.h"

namespace platform::detail {

namespace {

// By the id kept in the pair: a collider destroyed in an earlier callback is not touched.
bool IsRegistered(const std::vector<Collider*>& registered, std::uint64_t id, const Collider* c) {
    // The binary search relies on registered being sorted by physicsId. c is compared as an
    // address and not read, since the object behind it may already be gone.
    auto it = std::lower_bound(registered.begin(), registered.end(), id,
                               [](const Collider* x, std::uint64_t key) { return x->physicsId() < key; });
    return it != registered.end() && *it == c;
}

// Calls hook on every live, enabled component of the collider's object and, when it belongs to a body
// on another object, of that object too. Indexing (not iterators) lets a callback add components.
template <typename Hook> void ForEachTarget(Collider& collider, Hook hook) {
    // The second slot stays null when the body sits on the collider's own object, so that object's
    // components are not called twice.
    GameObject* objects[2] = {&collider.gameObject(), nullptr};
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != objects[0])
        objects[1] = &body->gameObject();
    for (GameObject* go : objects) {
        // Tested when the object's turn comes, so a hook on the collider's object that deactivates
        // the body's object also silences the second round.
        if (!go || go->isDestroyed() || !go->activeInHierarchy()) continue;
        const auto& components = go->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->isDestroyed() && c->isActiveAndEnabled()) hook(*c);
        }
    }
}

void FillCollision(Collision& out, const Collider& self, Collider& other, Vector3 impulse, Vector3 relative) {
    out.collider = &other;
    out.rigidbody = other.attachedRigidbody();
    out.thisCollider = const_cast<Collider*>(&self);
    out.thisRigidbody = self.attachedRigidbody();
    out.impulse = impulse;
    out.relativeVelocity = relative;
    // Deliver counts up from here as it appends the contacts.
    out.contactCount = 0;
}

bool SameBody(const btCollisionObject* a, const btCollisionObject* b) {
    // Null must not match null: two objects without a body are separate things, not parts of one.
    const Rigidbody* ra = ObjectResolver::BodyOf(a);
    return ra && ra == ObjectResolver::BodyOf(b);
}

}  // namespace

// Returns the record for two colliders, adding one unless the last record already fits. Only the
// last is checked, so the same pair can occur twice in current_ until SortAndMerge folds the
// copies. The reference holds only until the next record is added, as growth may move the storage.
ContactTracker::Pair& ContactTracker::PairFor(Collider* a, Collider* b, bool trigger) {
    // The lower id becomes a: ids 9 and 4 give lo 4 and hi 9 whichever way round the manifold
    // lists them, so a pair has the same key in each step.
    if (a->physicsId() > b->physicsId()) std::swap(a, b);
    // Points of one manifold nearly always belong to the pair just added.
    if (!current_.empty() && current_.back().a == a && current_.back().b == b) return current_.back();
    Pair& p = current_.emplace_back();
    p.lo = a->physicsId();
    p.hi = b->physicsId();
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    p.count = 0;
    p.impulseOnA = {};
    return p;
}

void ContactTracker::Reserve(std::size_t pairs) {
    // Dispatch is walking events_ now, and reallocating it would invalidate that loop. The largest
    // request is kept and Dispatch carries it out at the end.
    if (dispatching_) {
        pendingReserve_ = std::max(pendingReserve_, pairs);
        return;
    }
    if (pairs <= current_.capacity()) return;
    // Grow geometrically, so that adding colliders one by one does not copy every time.
    pairs = std::max(pairs, current_.capacity() * 2);
    // With a capacity of 64, a request for 65 becomes 128. events_ gets twice that, because in the
    // worst case all the old pairs exit and all the new ones enter.
    current_.reserve(pairs);
    previous_.reserve(pairs);
    events_.reserve(pairs * 2);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, so one without points is not a
        // touch.
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const bool trigger = ObjectResolver::IsTrigger(o0) || ObjectResolver::IsTrigger(o1);
        // Solid contacts matter only when something simulated takes part.
        if (!trigger && !ObjectResolver::IsDynamic(o0) && !ObjectResolver::IsDynamic(o1)) continue;
        if (SameBody(o0, o1)) continue;
        // The solver has already changed the bodies' current velocities, so the speed of the
        // impact has to come from the values saved before the step.
        const Vector3 relative = ObjectResolver::PreStepVelocity(o1) - ObjectResolver::PreStepVelocity(o0);
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // Looked up for each point, because a body's shapes share one simulation object and
            // one manifold can cover several of its colliders.
            Collider* c0 = ObjectResolver::ColliderOf(o0, pt.m_index0);
            Collider* c1 = ObjectResolver::ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Pair& pair = PairFor(c0, c1, trigger);
            const bool aIsBody0 = pair.a == c0;
            // Bullet's normal points from body 1 towards body 0, so this sum of normal and
            // friction impulses is what body 0 received. It is negated below when a is body 1.
            const btVector3 onBody0 = pt.m_normalWorldOnB * pt.m_appliedImpulse +
                                      pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                                      pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
            // Added before the limit on stored points is tested, so points that find no room still
            // count in the total impulse.
            pair.impulseOnA += aIsBody0 ? FromBt(onBody0) : -FromBt(onBody0);
            pair.relativeVelocity = aIsBody0 ? relative : -relative;
            if (pair.count >= Collision::kMaxContacts) continue;
            ContactPoint& cp = pair.points[std::size_t(pair.count++)];
            cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            cp.normal = aIsBody0 ? FromBt(pt.m_normalWorldOnB) : -FromBt(pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            cp.thisCollider = pair.a;
            cp.otherCollider = pair.b;
        }
    }
    SortAndMerge();
}

// Joins two records of the same pair. The impulses add up in full, points are taken until the
// array is full, and the relative velocity of into stays.
void ContactTracker::Merge(Pair& into, const Pair& from) {
    into.impulseOnA += from.impulseOnA;
    for (int i = 0; i < from.count && into.count < Collision::kMaxContacts; ++i)
        into.points[std::size_t(into.count++)] = from.points[std::size_t(i)];
}

void ContactTracker::SortAndMerge() {
    std::sort(current_.begin(), current_.end(),
              [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        // Compacts in place, with out as the length of the merged list. Keys (1,2), (1,2), (1,3):
        // the second folds into slot 0, the third moves to slot 1, and the list is cut to 2.
        if (out > 0 && current_[out - 1].lo == current_[i].lo && current_[out - 1].hi == current_[i].hi) {
            Merge(current_[out - 1], current_[i]);
            continue;
        }
        if (out != i) current_[out] = current_[i];
        ++out;
    }
    current_.resize(out);
}

namespace {
// Must order pairs exactly as the sort in SortAndMerge does, or the walk in AppendMissing would
// step past matches.
bool PairLess(std::uint64_t alo, std::uint64_t ahi, std::uint64_t blo, std::uint64_t bhi) {
    return alo != blo ? alo < blo : ahi < bhi;
}
}  // namespace

// Pairs of from that are missing in other, in pair order. Both lists are sorted.
void ContactTracker::AppendMissing(const std::vector<Pair>& from, const std::vector<Pair>& other, bool entering) {
    // j only moves forward, so both lists are walked once. From (1,2), (1,4) against (1,2), (2,3):
    // the first is found and skipped; for the second, j stops at (2,3), so (1,4) becomes an event.
    std::size_t j = 0;
    for (const Pair& p : from) {
        while (j < other.size() && PairLess(other[j].lo, other[j].hi, p.lo, p.hi)) ++j;
        if (j < other.size() && other[j].lo == p.lo && other[j].hi == p.hi) continue;
        Pair& e = events_.emplace_back(p);
        e.entering = entering;
        if (entering) continue;
        // The contacts and impulse belong to an earlier step, so an exit carries none. The last
        // known relative velocity stays.
        e.count = 0;
        e.impulseOnA = {};
    }
}

void ContactTracker::FindEvents() {
    events_.clear();
    // Exits before enters, each in pair order: an object that moves from one trigger to the next
    // leaves the first before it enters the second.
    AppendMissing(previous_, current_, false);
    AppendMissing(current_, previous_, true);
}

void ContactTracker::Dispatch(const std::vector<Collider*>& registered) {
    FindEvents();
    // Swapped before the hooks run, so a Forget from inside a hook already edits the list that the
    // next Dispatch compares with.
    std::swap(previous_, current_);
    current_.clear();
    dispatching_ = true;
    for (const Pair& e : events_) Deliver(e, registered);
    dispatching_ = false;
    // dispatching_ is false by now, so this call really allocates instead of being put off again.
    if (pendingReserve_ > 0) Reserve(std::exchange(pendingReserve_, 0));
}

void ContactTracker::Deliver(const Pair& pair, const std::vector<Collider*>& registered) {
    for (int side = 0; side < 2; ++side) {
        // Tested again for the second side, as the hooks of the first may have removed either
        // collider.
        if (!IsRegistered(registered, pair.lo, pair.a) || !IsRegistered(registered, pair.hi, pair.b)) return;
        Collider& self = side == 0 ? *pair.a : *pair.b;
        Collider& other = side == 0 ? *pair.b : *pair.a;
        if (pair.trigger) {
            if (pair.entering)
                ForEachTarget(self, [&](Component& c) { c.OnTriggerEnter(other); });
            else
                ForEachTarget(self, [&](Component& c) { c.OnTriggerExit(other); });
            continue;
        }
        // The record is seen from a. For b the impulse, velocity and normals are mirrored: (0,5,0)
        // on a is delivered as (0,-5,0) on b.
        const float sign = side == 0 ? 1.0f : -1.0f;
        Collision collision;
        FillCollision(collision, self, other, pair.impulseOnA * sign, pair.relativeVelocity * sign);
        for (int i = 0; i < pair.count; ++i) {
            ContactPoint cp = pair.points[std::size_t(i)];
            cp.normal = cp.normal * sign;
            cp.thisCollider = &self;
            cp.otherCollider = &other;
            collision.contacts[std::size_t(collision.contactCount++)] = cp;
        }
        if (pair.entering)
            ForEachTarget(self, [&](Component& c) {
                if (c.wantsHook(Component::kCollisionHook)) c.OnCollisionEnter(collision);
            });
        else
            ForEachTarget(self, [&](Component& c) { c.OnCollisionExit(collision); });
    }
}

// Removing keeps the order, so both lists stay sorted for the comparison. If the collider is still
// touching something at the next Collect, that pair counts as entering again.
void ContactTracker::Forget(const Collider& collider) {
    auto involves = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involves), previous_.end());
    current_.erase(std::remove_if(current_.begin(), current_.end(), involves), current_.end());
}

// With nothing remembered, pairs still touching at the next Collect enter afresh, and no exits are
// sent for the old ones.
void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
    events_.clear();
}

}  // namespace platform::detail
