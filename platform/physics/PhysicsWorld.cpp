#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BodyHandle.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderHandle.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/JointHandle.h"
#include "platform/physics/detail/OverlapQuery.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/WheelSolver.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Rays longer than this lose all precision in single floats; nothing in a scene is that far away.
constexpr float kMaxRayLength = 100000.0f;

// Binary search keeps the list in ascending id order, and an item already present is not added
// twice. With ids 1, 4, 7 in the list, an item with id 5 goes in before 7.
template <typename T> void InsertById(std::vector<T*>& list, T& item) {
    auto at = std::lower_bound(list.begin(), list.end(), item.physicsId(),
                               [](const T* x, std::uint64_t id) { return x->physicsId() < id; });
    if (at != list.end() && *at == &item) return;
    list.insert(at, &item);
}

// Finds the item by pointer and keeps the order of the rest. False means it was not listed, which
// lets the Remove methods stop early when called a second time.
template <typename T> bool EraseItem(std::vector<T*>& list, T& item) {
    auto at = std::find(list.begin(), list.end(), &item);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

// Counts ancestors: 0 for a root, 2 for a grandchild.
int DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

bool PoseIsFinite(const detail::Pose& p) { return p.position.isFinite() && p.rotation.isFinite(); }

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : self(owner) {}

    PhysicsWorld& self;
    detail::BulletWorld bullet;
    detail::ContactTracker contacts;
    std::vector<Rigidbody*> bodies;      // by id
    std::vector<Rigidbody*> writeOrder;  // parents before children
    std::vector<Collider*> colliders;    // by id
    std::vector<WheelCollider*> wheels;  // by id
    std::vector<Joint*> joints;          // by id
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::uint64_t nextId = 0;
    std::int64_t steps = 0;
    bool structureDirty = true;
    std::uint64_t structureRevision = 0;
    // Layers that some body's collider is on, as of this structure and these layer changes.
    std::uint32_t bodyLayers = 0;
    std::uint64_t bodyLayersRevision = ~std::uint64_t(0);
    std::uint64_t bodyLayersChanges = ~std::uint64_t(0);
    std::uint64_t stampedLayerChanges = ~std::uint64_t(0);
    bool warnedStep = false;
    bool warnedPose = false;

    // Ids start at 1, which leaves 0 to mean "none given yet" in the Add methods.
    std::uint64_t NewId() { return ++nextId; }

    // Starts at the transform itself, so a body on the same object wins over one further up. A
    // body that is not in this world, such as a disabled one, is passed over and the walk goes on.
    detail::BodyHandle* BodyAbove(const Transform& from) const {
        for (const Transform* t = &from; t; t = t->parent())
            if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->world_ == &self)
                return rb->handle_.get();
        return nullptr;
    }

    // Compares pointers without reading through them, so it can be asked about a body that has
    // left the world.
    bool Registered(const Rigidbody* body) const {
        return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
    }

    // --- structure: which collider belongs to which body, shapes, joints ---

    void DetectReparenting() {
        // A parent other than the one seen at the last sync may put the collider under another
        // body, so bodies have to be resolved again.
        for (Collider* c : colliders)
            if (c->handle_->syncedParent != c->transform().parent()) structureDirty = true;
    }

    // Without resolveBodies the collider keeps its present body, which spares the walk up the
    // hierarchy. Nothing is done when the settings are unchanged, it is attached and the body is
    // the wanted one.
    void SyncCollider(Collider& c, bool resolveBodies) {
        detail::ColliderHandle& h = *c.handle_;
        detail::BodyHandle* want = resolveBodies ? (c.canJoinBody() ? BodyAbove(c.transform()) : nullptr) : h.body();
        const bool rebuild = h.SettingsChanged();
        if (!rebuild && h.attached() && want == h.body()) return;
        // Detached first, so that the shape is not replaced while the simulation still uses it.
        if (h.attached()) h.Detach(bullet);
        if (rebuild) h.BuildShape();
        h.Attach(bullet, want);
        // Parent and version are recorded with the attachment, so DetectReparenting and
        // PlaceColliders see this collider as up to date.
        h.syncedParent = c.transform().parent();
        h.syncedVersion = c.transform().version();
    }

    void SyncWheels() {
        // The lists are refilled from nothing, because a wheel may have changed bodies. A wheel
        // with no body above it is attached to null and takes the SolveFree path in PrepareStep.
        for (Rigidbody* rb : bodies) rb->handle_->wheels().clear();
        for (WheelCollider* w : wheels) {
            detail::BodyHandle* body = BodyAbove(w->transform());
            if (body) body->wheels().push_back(w);
            detail::WheelSolver::Attach(*w, body);
        }
    }

    void SortWriteOrder() {
        writeOrder = bodies;
        for (Rigidbody* rb : bodies) rb->handle_->depth = DepthOf(rb->transform());
        // Ties go by creation, as a stable sort would keep them, without the buffer a stable sort takes.
        std::sort(writeOrder.begin(), writeOrder.end(), [](const Rigidbody* a, const Rigidbody* b) {
            return a->handle_->depth != b->handle_->depth ? a->handle_->depth < b->handle_->depth
                                                          : a->physicsId() < b->physicsId();
        });
    }

    // The broad phase reads each object's layer from the object itself.
    void StampLayers() {
        if (stampedLayerChanges == GameObject::layerChanges()) return;
        stampedLayerChanges = GameObject::layerChanges();
        for (Rigidbody* rb : bodies) rb->handle_->StampLayer();
        for (Collider* c : colliders) c->handle_->StampLayer();
    }

    void SyncStructure() {
        StampLayers();
        DetectReparenting();
        const bool resolve = structureDirty;
        for (Collider* c : colliders) SyncCollider(*c, resolve);
        for (Rigidbody* rb : bodies)
            if (rb->handle_->compoundDirty()) rb->handle_->RebuildCompound();
        if (resolve) {
            SyncWheels();
            SortWriteOrder();
        }
        structureDirty = false;
        ++structureRevision;
        UpdateSimulatedBodies();
    }

    // A kinematic body that nothing can touch (a trigger-only part carried by its parent) would cost the
    // simulation bounds, pairs and island work every step for no effect: it waits outside until it turns
    // dynamic, gets a solid collider or wheels, or a joint that holds ties it to a moving body.
    void UpdateSimulatedBodies() {
        for (Rigidbody* rb : bodies) rb->handle_->heldByJoint = false;
        for (Joint* j : joints) {
            if (!j->handle_ || !j->handle_->inWorld()) continue;
            j->handle_->own().heldByJoint = true;
            if (detail::BodyHandle* other = j->handle_->connected()) other->heldByJoint = true;
        }
        for (Rigidbody* rb : bodies) rb->handle_->SetSimulated(rb->handle_->heldByJoint || !rb->handle_->Untouchable());
    }

    // What the simulation does for the kinematic bodies it holds, done for the ones waiting outside.
    void SaveKinematicMotion(float dt) {
        for (Rigidbody* rb : bodies)
            if (!rb->handle_->simulated()) rb->handle_->SaveKinematicMotion(dt);
    }

    // The mask is reused until the structure is synced again or an object changes its layer, so
    // repeated rays between steps need not loop over the colliders.
    std::uint32_t BodyLayers() {
        if (bodyLayersRevision == structureRevision && bodyLayersChanges == GameObject::layerChanges())
            return bodyLayers;
        bodyLayers = 0;
        for (const Collider* c : colliders)
            if (c->handle_->body()) bodyLayers |= LayerMask::Layer(c->gameObject().layer()).value;
        bodyLayersRevision = structureRevision;
        bodyLayersChanges = GameObject::layerChanges();
        return bodyLayers;
    }

    // The constraint has to leave Bullet before its handle is freed. Calling this on a joint
    // without a handle does nothing.
    void DropJoint(Joint& j) {
        if (!j.handle_) return;
        j.handle_->RemoveFrom(bullet);
        j.handle_.reset();
    }

    void SyncJoints() {
        for (Joint* j : joints) {
            const bool stale = j->handle_ && j->handle_->Stale();
            if (j->handle_ && !stale) {
                SetJointActive(*j);
                continue;
            }
            Rigidbody* own = j->GetComponent<Rigidbody>();
            detail::BodyHandle* other =
                j->connectedBody && Registered(j->connectedBody) ? j->connectedBody->handle_.get() : nullptr;
            const bool holds = own && Registered(own) && (!j->connectedBody || other) && other != own->handle_.get();
            if (!holds) {
                DropJoint(*j);
                continue;
            }
            detail::JointHandle::Build(j->handle_, *j, *own->handle_, other);
            SetJointActive(*j);
        }
    }

    // A joint between bodies that are all kinematic holds nothing; out of the simulation it costs
    // nothing either (the solver looks through every joint for every island of bodies).
    void SetJointActive(Joint& j) {
        const Rigidbody* own = j.GetComponent<Rigidbody>();
        const bool ownMoves = own && !own->isKinematic;
        const bool otherMoves = j.connectedBody && !j.connectedBody->isKinematic;
        if (ownMoves || otherMoves)
            j.handle_->AddTo(bullet);
        else
            j.handle_->RemoveFrom(bullet);
    }

    // --- per step: settings, moves, placements ---

    void ApplyBodySettings(Rigidbody& rb, float dt) {
        detail::BodyHandle& h = *rb.handle_;
        // Must come before the mass test and the damping call, so that those read corrected
        // values.
        rb.ValidateSettings();
        if (h.MassSettingsChanged()) h.ApplyMassSettings();
        h.SetDamping(rb.drag, rb.angularDrag);
        // A kinematic body gets zero gravity whatever useGravity says. Setting it at each step is
        // also how a changed world gravity reaches the bodies.
        h.SetGravity(rb.useGravity && !rb.isKinematic ? gravity : Vector3::zero());
        const Transform& t = rb.transform();
        if (t.version() != h.writtenVersion) {
            h.PlaceFromTransform();  // moved by hand: a teleport
            h.writtenVersion = t.version();
        }
        // Follows the teleport, so that a move requested in the same frame is applied to the body
        // where it was put by hand.
        ApplyPendingMove(rb, dt);
        // Read last, so that it includes what the lines above did to the velocity.
        h.preStepVelocity = h.linearVelocity();
    }

    void ApplyPendingMove(Rigidbody& rb, float dt) {
        detail::BodyHandle& h = *rb.handle_;
        if (!h.movePositionPending && !h.moveRotationPending) return;
        const detail::Pose target{h.movePositionPending ? h.movePosition : h.current.position,
                                  h.moveRotationPending ? h.moveRotation : h.current.rotation};
        h.movePositionPending = false;
        h.moveRotationPending = false;
        if (rb.isKinematic) {
            h.SweepTo(target);
            h.kinematicSwept = true;
        } else
            h.BeginSweep(target, dt);
    }

    // Before a step the simulation refreshes the bounds of every trigger itself (they never sleep), so
    // moving them is enough there; outside a step their bounds must follow now.
    void PlaceColliders(bool beforeStep) {
        for (Collider* c : colliders) {
            detail::ColliderHandle& h = *c->handle_;
            const std::uint64_t version = c->transform().version();
            if (version == h.syncedVersion) continue;
            h.syncedVersion = version;
            if (h.object())
                h.PlaceObject(bullet, !(beforeStep && h.isTrigger()));
            else if (h.body())
                h.body()->UpdateChildPlacement(h);
        }
    }

    void PrepareStep(float dt) {
        SyncStructure();
        for (Rigidbody* rb : bodies) ApplyBodySettings(*rb, dt);
        // After the hand-made moves, so that a new joint takes hold in the pose the scene shows.
        SyncJoints();
        UpdateSimulatedBodies();
        PlaceColliders(true);
        for (Rigidbody* rb : bodies)
            if (!rb->handle_->wheels().empty())
                detail::WheelSolver::SolveBody(*rb->handle_, rb->handle_->wheels(), bullet.collisionWorld(), dt);
        for (WheelCollider* w : wheels)
            if (!detail::WheelSolver::HasBody(*w)) detail::WheelSolver::SolveFree(*w, dt);
        SaveKinematicMotion(dt);
    }

    // --- after the step: locks, moves, poses back to the transforms ---

    void FinishBody(Rigidbody& rb, float dt) {
        detail::BodyHandle& h = *rb.handle_;
        // A kinematic child of a body that has just been written moved with it: writing back the pose it
        // had before the step would leave it behind.
        if (rb.isKinematic && !std::exchange(h.kinematicSwept, false)) return;
        if (!rb.isKinematic) h.EnforceVelocityLocks();
        h.EndSweep(dt);
        detail::Pose pose = h.ObjectPose();
        if (!h.StateIsFinite() || !PoseIsFinite(pose)) {
            if (!warnedPose)
                Log::Warning("Physics: a body reached a value that is not finite; it was put back at rest");
            warnedPose = true;
            h.ResetTo(h.current);
            pose = h.current;
        }
        h.previous = h.current;
        h.current = pose;
        Transform& t = rb.transform();
        if (h.writtenVersion == t.version() && t.position() == pose.position && t.rotation() == pose.rotation) return;
        t.SetPositionAndRotation(pose.position, pose.rotation);
        h.writtenVersion = t.version();
    }

    void FinishStep(float dt) {
        for (Rigidbody* rb : writeOrder) FinishBody(*rb, dt);
    }

    // --- interpolation of the drawn pose ---

    void RestorePhysicsPoses() {
        // Replaces the blended pose of the last frame with the simulated one, so that code and
        // steps in this frame start from the real pose.
        for (Rigidbody* rb : writeOrder) {
            detail::BodyHandle& h = *rb->handle_;
            if (rb->interpolation != RigidbodyInterpolation::Interpolate) continue;
            Transform& t = rb->transform();
            if (t.version() != h.writtenVersion) continue;  // moved by hand: that wins
            t.SetPositionAndRotation(h.current.position, h.current.rotation);
            h.writtenVersion = t.version();
        }
    }

    void WriteInterpolatedPoses() {
        const float fixed = Time::fixedDeltaTime();
        // The fraction of a step elapsed since the last fixed step. With a step of 0.02, time
        // 1.015 and fixed time 1.0 it is 0.75, so the drawn pose is three quarters of the way from
        // previous to current. A step length of 0 gives 1, the current pose.
        const float alpha = fixed > 0.0f ? std::clamp((Time::time() - Time::fixedTime()) / fixed, 0.0f, 1.0f) : 1.0f;
        for (Rigidbody* rb : writeOrder) {
            detail::BodyHandle& h = *rb->handle_;
            if (rb->interpolation != RigidbodyInterpolation::Interpolate) continue;
            Transform& t = rb->transform();
            // A transform moved by hand since the last write is left alone, and the next step
            // takes it as a teleport.
            if (t.version() != h.writtenVersion) continue;
            t.SetPositionAndRotation(Vector3::Lerp(h.previous.position, h.current.position, alpha),
                                     Quaternion::Slerp(h.previous.rotation, h.current.rotation, alpha));
            // Marks the blended pose as the world's own write. Without this, RestorePhysicsPoses
            // would skip the body and the next step would teleport it to the drawn pose.
            h.writtenVersion = t.version();
        }
    }

    // Joints go first because they refer to bodies, then colliders, then the bodies themselves.
    // Clearing world_ keeps components that outlive the world from calling Remove on it later.
    void DetachEverything() {
        for (Joint* j : joints) {
            DropJoint(*j);
            j->world_ = nullptr;
        }
        for (Collider* c : colliders) {
            c->handle_->Detach(bullet);
            c->world_ = nullptr;
        }
        for (Rigidbody* rb : bodies) {
            rb->handle_->RemoveFrom(bullet);
            rb->world_ = nullptr;
        }
        for (WheelCollider* w : wheels) w->world_ = nullptr;
        joints.clear();
        colliders.clear();
        bodies.clear();
        writeOrder.clear();
        wheels.clear();
        contacts.Clear();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() { impl_->DetachEverything(); }

// Creates the world when the first component of an engine asks for it.
PhysicsWorld* PhysicsWorld::Of(const Component& component) {
    Engine* engine = component.gameObject().scene().engine();
    return engine ? &engine->GetOrAddSystem<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { impl_->bullet.IgnoreLayers(a, b, ignore); }

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return impl_->bullet.LayersIgnored(a, b); }

void PhysicsWorld::setGravity(Vector3 g) {
    if (!g.isFinite()) {
        Log::Warning("Physics: gravity must be finite; it was left unchanged");
        return;
    }
    // Reaches the bodies at the next step, through ApplyBodySettings.
    impl_->gravity = g;
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    if (!std::isfinite(dt) || dt <= 0.0f) {
        if (!w.warnedStep) Log::Warning("Physics: a step of zero or negative length was skipped");
        w.warnedStep = true;
        return;
    }
    inStep_ = true;
    w.PrepareStep(dt);
    w.bullet.Step(dt);
    w.FinishStep(dt);
    ++w.steps;
    w.contacts.Collect(w.bullet.dispatcher());
    w.contacts.Dispatch(w.colliders);
    inStep_ = false;
}

void PhysicsWorld::StartAfreshIfEmptied() {
    const Impl& w = *impl_;
    if (inStep_ || w.nextId == 0 || !w.bodies.empty() || !w.colliders.empty() || !w.wheels.empty() || !w.joints.empty())
        return;
    // The simulation keeps a history of its own (broad-phase tree, pair caches) that decides the order of
    // contacts; a scene that follows another must step as it would in a fresh world, or a replay of it
    // drifts. The world's settings stay, and ids go on rising: a component that comes back keeps its
    // own, and only their order counts.
    auto fresh = std::make_unique<Impl>(*this);
    fresh->gravity = w.gravity;
    fresh->nextId = w.nextId;
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (w.bullet.LayersIgnored(a, b)) fresh->bullet.IgnoreLayers(a, b, true);
    impl_ = std::move(fresh);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool hitTriggers) {
    const Vector3 dir = Vector3::Normalize(direction);
    // On unusable input hit is left untouched. NaN needs its own test because the comparison below
    // would let it through; infinity is accepted and cut to kMaxRayLength.
    if (!origin.isFinite() || !dir.isFinite() || dir == Vector3::zero() || std::isnan(maxDistance) ||
        maxDistance <= 0.0f)
        return false;
    // Brings only the structure up to date. Colliders already in place that were moved by hand are
    // found at their old pose until SyncTransforms or the next step.
    if (impl_->structureDirty) impl_->SyncStructure();
    detail::RayQuery query;
    query.origin = origin;
    query.direction = dir;
    query.maxDistance = std::min(maxDistance, kMaxRayLength);
    query.mask = mask;
    query.hitTriggers = hitTriggers;
    // A mask that leaves out every body (a bike's wheel rays) needs only the static colliders.
    if (!hitTriggers && (mask.value & impl_->BodyLayers()) == 0) return query.CastStatic(impl_->bullet.statics(), hit);
    return query.Cast(impl_->bullet.collisionWorld(), hit);
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask,
                                bool hitTriggers) {
    if (impl_->structureDirty) impl_->SyncStructure();
    detail::OverlapQuery query{mask, hitTriggers};
    return query.Sphere(impl_->bullet.collisionWorld(), center, radius, results);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
                             LayerMask mask, bool hitTriggers) {
    if (impl_->structureDirty) impl_->SyncStructure();
    detail::OverlapQuery query{mask, hitTriggers};
    return query.Box(impl_->bullet.collisionWorld(), center, halfExtents, orientation, results);
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncStructure();
    for (Rigidbody* rb : impl_->bodies) {
        detail::BodyHandle& h = *rb->handle_;
        if (rb->transform().version() == h.writtenVersion) continue;
        h.PlaceFromTransform();
        h.writtenVersion = rb->transform().version();
    }
    impl_->PlaceColliders(false);
}

int PhysicsWorld::bodyCount() const { return int(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return int(impl_->colliders.size()); }
int PhysicsWorld::wheelCount() const { return int(impl_->wheels.size()); }
std::int64_t PhysicsWorld::stepCount() const { return impl_->steps; }
std::uint64_t PhysicsWorld::simulationAllocationCount() { return detail::BulletWorld::allocationCount(); }

// Has to run before the frame's fixed steps, and OnAfterUpdate after them, since the blend uses
// the poses those steps leave behind.
void PhysicsWorld::OnFrameStart(Engine&) { impl_->RestorePhysicsPoses(); }

void PhysicsWorld::OnFixedStep(Engine&, float fixedDeltaTime) { Step(fixedDeltaTime); }

void PhysicsWorld::OnAfterUpdate(Engine&) { impl_->WriteInterpolatedPoses(); }

void PhysicsWorld::Add(Rigidbody& body) {
    StartAfreshIfEmptied();
    if (body.id_ == 0) body.id_ = impl_->NewId();
    body.world_ = this;
    InsertById(impl_->bodies, body);
    detail::BodyHandle& h = *body.handle_;
    h.PlaceFromTransform();
    h.writtenVersion = body.transform().version();
    h.AddTo(impl_->bullet);
    h.MarkCompoundDirty();
    MarkStructureDirty();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    body.world_ = nullptr;
    if (!EraseItem(impl_->bodies, body)) return;
    EraseItem(impl_->writeOrder, body);
    detail::BodyHandle& h = *body.handle_;
    // A joint is dropped whichever of its ends this body is, before the body leaves Bullet, so
    // that no constraint refers to a removed body. The joint stays listed, and SyncJoints makes it
    // again once its bodies are back.
    for (Joint* j : impl_->joints)
        if (j->handle_ && j->handle_->Uses(h)) impl_->DropJoint(*j);
    // Its colliders become static or join another body at the next step.
    for (Collider* c : impl_->colliders)
        if (c->handle_->body() == &h) c->handle_->Detach(impl_->bullet);
    // The wheels have to let go of the body before the list that names them is cleared.
    for (WheelCollider* w : h.wheels()) detail::WheelSolver::Attach(*w, nullptr);
    h.wheels().clear();
    h.RemoveFrom(impl_->bullet);
    MarkStructureDirty();
}

void PhysicsWorld::Add(Collider& collider) {
    StartAfreshIfEmptied();
    if (collider.id_ == 0) collider.id_ = impl_->NewId();
    collider.world_ = this;
    InsertById(impl_->colliders, collider);
    // Room for two touching partners per collider, so that contacts beginning later allocate nothing.
    impl_->contacts.Reserve(2 * impl_->colliders.size());
    MarkStructureDirty();
}

void PhysicsWorld::Remove(Collider& collider) {
    collider.world_ = nullptr;
    if (!EraseItem(impl_->colliders, collider)) return;
    impl_->contacts.Forget(collider);
    collider.handle_->Detach(impl_->bullet);
    MarkStructureDirty();
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    StartAfreshIfEmptied();
    if (wheel.id_ == 0) wheel.id_ = impl_->NewId();
    wheel.world_ = this;
    InsertById(impl_->wheels, wheel);
    MarkStructureDirty();
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
    wheel.world_ = nullptr;
    if (!EraseItem(impl_->wheels, wheel)) return;
    // The search covers each body, and those that do not hold the wheel are unaffected.
    for (Rigidbody* rb : impl_->bodies) EraseItem(rb->handle_->wheels(), wheel);
    detail::WheelSolver::Attach(wheel, nullptr);
    MarkStructureDirty();
}

void PhysicsWorld::Add(Joint& joint) {
    StartAfreshIfEmptied();
    if (joint.id_ == 0) joint.id_ = impl_->NewId();
    joint.world_ = this;
    InsertById(impl_->joints, joint);
    MarkStructureDirty();
}

void PhysicsWorld::Remove(Joint& joint) {
    joint.world_ = nullptr;
    if (!EraseItem(impl_->joints, joint)) return;
    // No dirty mark is needed: joints do not decide which collider belongs to which body.
    impl_->DropJoint(joint);
}

// Only sets a flag, so many changes in one frame cost a single rebuild at the next step or query.
void PhysicsWorld::MarkStructureDirty() { impl_->structureDirty = true; }

}  // namespace platform
