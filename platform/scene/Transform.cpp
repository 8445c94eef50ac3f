/*
 * Keeps each transform's local placement and derives its world placement on demand. A setter
 * converts world input to local values where needed and takes a new stamp, leaving descendants
 * untouched. A later read walks up the parent links, then down again, recomposing the caches whose
 * version has moved. The inverse conversions behind the world setters and reparenting read the
 * parent through that same path, so they work from current values. Consistency checks compare
 * stamps, versions and caches without repairing them.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {
// A flattened axis inverts to 0 instead of infinity, so inverse conversions stay finite: (2, 0, 4)
// gives (0.5, 0, 0.25).
Vector3 SafeInverseScale(Vector3 s) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

// One pass up to the first transform already checked at `now`, then down again composing only where
// the version moved. A chain deeper than the path brings its upper part up to date first. Afresh, every
// transform up to the root is composed and none is marked checked.
template <bool kAfresh> std::uint64_t Transform::WalkChain(std::uint64_t now) const {
    // The path lives on the stack, so a read allocates nothing. In an unchecked chain of 40, the
    // lowest 32 are gathered here and the 33rd handles itself and the 7 above it by recursion.
    constexpr int kPath = 32;
    const Transform* path[kPath];
    int depth = 0;
    const Transform* above = this;
    for (; above && (kAfresh || above->checkedAt_ != now); above = above->parent_) {
        if (depth == kPath) {
            above->WalkChain<kAfresh>(now);
            break;
        }
        path[depth++] = above;
    }
    // After the recursive call, above still points at the transform it brought up to date, so its
    // version seeds the way down. Past the root the seed is 0, which leaves the root's own stamp
    // to decide.
    std::uint64_t version = above ? above->worldVersion_ : 0;
    while (depth > 0) {
        const Transform& t = *path[--depth];
        // Stamps only rise, so an equal version means the same locals below the same parent placement.
        const std::uint64_t v = std::max(t.stamp_, version);
        // With a root stamped 5 and a child stamped 3 whose cache has version 3, v is 5 and the
        // child is recomposed. A cache never composed holds kNever, the largest value, so its
        // first read composes.
        if (kAfresh || v != t.worldVersion_) t.ComposeWorld(t.worldPosition_, t.worldRotation_, t.worldScale_);
        if (!kAfresh) {
            t.worldVersion_ = v;
            // Marked even when nothing was recomposed, so further reads return at once until the
            // counter moves.
            t.checkedAt_ = now;
        }
        version = v;
    }
    return version;
}

std::uint64_t Transform::Recheck(std::uint64_t now) const { return WalkChain<false>(now); }

// The afresh walk never compares its argument, so kNever is a mere filler, and the returned
// version is dropped.
void Transform::ComposeChainAfresh() const { WalkChain<true>(kNever); }

void Transform::ComposeWorld(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation_;
        scale = localScale_;
        return;
    }
    // Reads the parent's cached fields directly, without a refresh, which is why WalkChain goes
    // from the top down. An unrotated parent at (10, 0, 0) with scale 2 puts a child at local (1,
    // 0, 0) at (12, 0, 0).
    const Vector3 pp = parent_->worldPosition_;
    const Quaternion pr = parent_->worldRotation_;
    const Vector3 ps = parent_->worldScale_;
    position = pp + pr * Vector3::Scale(ps, localPosition_);
    // Normalizing at each level keeps rounding errors from growing down a long chain.
    rotation = Quaternion::Normalize(pr * localRotation_);
    scale = Vector3::Scale(ps, localScale_);
}

Transform::Transform() = default;

EngineContext& Transform::ContextOfAnEngineLessScene() const {
    return attached() ? gameObject().scene().context() : EngineContext::Current();
}

// Reaches the same number as WalkChain but reads stamps alone, so it can judge the caches without
// changing them.
std::uint64_t Transform::LatestStampUpTheChain() const {
    std::uint64_t v = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->stamp_);
    return v;
}

// Bit for bit: a cache current for its version was made by the same function from the same inputs.
bool Transform::CacheDiffersFromACompose() const {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    ComposeWorld(position, rotation, scale);
    return std::memcmp(&position, &worldPosition_, sizeof position) != 0 ||
           std::memcmp(&rotation, &worldRotation_, sizeof rotation) != 0 ||
           std::memcmp(&scale, &worldScale_, sizeof scale) != 0;
}

const char* Transform::FirstFault() const {
    if (parent_ && std::find(parent_->children_.begin(), parent_->children_.end(), this) == parent_->children_.end())
        return "its parent does not list it among its children";
    for (const Transform* c : children_)
        if (c->parent_ != this) return "one of its children has another parent";
    if (stamp_ > Context().lastStamp()) return "its change stamp is ahead of the stamp counter";
    const std::uint64_t v = LatestStampUpTheChain();
    // SetParent stamps the transform it moves, so even a move below a parent with older stamps
    // raises the version.
    if (v < checkedVersion_) return "its version went back";
    checkedVersion_ = v;
    return VersionFault(v);
}

// A cache is either current (its version is the chain's latest stamp, and it equals a fresh compose) or
// stale and left for the next read; never ahead, and never stale while it claims to be checked since
// the last stamp.
const char* Transform::VersionFault(std::uint64_t v) const {
    // Nothing to compare yet. Composing afresh leaves this value alone, so a transform read only
    // that way also ends here.
    if (worldVersion_ == kNever) return nullptr;
    const std::uint64_t last = Context().lastStamp();
    if (worldVersion_ > v) return "its cached world placement claims a version its chain has not reached";
    if (checkedAt_ != kNever && checkedAt_ > last)
        return "its cache was checked at a stamp the counter has not reached";
    if (worldVersion_ != v)
        return checkedAt_ == last ? "its cached world placement is stale, yet marked checked since the last change"
                                  : nullptr;
    // Has to come before the compose below, which takes the parent's cache as its input.
    if (parent_ && parent_->worldVersion_ != parent_->LatestStampUpTheChain())
        return "its world placement is current below a stale parent";
    if (CacheDiffersFromACompose())
        return "its cached world placement is stale: it differs from a fresh compose of the same version";
    return nullptr;
}

// O(1): no descendant is touched, each finds out from the stamps on its next read.
void Transform::MarkChanged() { stamp_ = Context().NextStamp(); }

// Below an unrotated parent at (10, 0, 0) with scale 2, a world x of 14 is stored as local 2.
// Where the parent's scale is 0 the local value becomes 0, so that axis ends up at the parent's
// position.
void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

// Inverts the product in ComposeWorld: parent times local gives q again. A root stores q as given,
// without normalizing it.
void Transform::setRotation(Quaternion q) {
    localRotation_ = parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q) : q;
    MarkChanged();
}

// Both values change under one stamp, so a reader watching version() sees a single move.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    MarkChanged();
}

// Takes a stamp even when p equals the old value, so version() can rise without a move.
void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkChanged();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = q;
    MarkChanged();
}

// The current up axis is passed as the hint for the roll. A v that normalizes to zero returns
// before any stamp is taken.
void Transform::setForward(Vector3 v) {
    if (Vector3::Normalize(v) == Vector3::zero()) return;
    setRotation(Quaternion::LookRotation(v, up()));
}

// Builds the rotation from the world axis rather than from the current one, so an earlier turn
// about the up axis is lost. setRight does the same with its own axis.
void Transform::setUp(Vector3 v) {
    if (Vector3::Normalize(v) == Vector3::zero()) return;
    setRotation(Quaternion::FromToRotation(Vector3::up(), v));
}

void Transform::setRight(Vector3 v) {
    if (Vector3::Normalize(v) == Vector3::zero()) return;
    setRotation(Quaternion::FromToRotation(Vector3::right(), v));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Refresh();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, p);
}

// Undoes TransformPoint in reverse order: offset, then rotation, then scale.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Refresh();
    return Vector3::Scale(SafeInverseScale(worldScale_), Quaternion::Inverse(worldRotation_) * (p - worldPosition_));
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Refresh();
    return worldRotation_ * Vector3::Scale(worldScale_, v);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Refresh();
    return Vector3::Scale(SafeInverseScale(worldScale_), Quaternion::Inverse(worldRotation_) * v);
}

void Transform::Translate(Vector3 delta, Space space) {
    // A Self delta is rotated but not scaled: one unit along an own axis moves one world unit,
    // even at scale 3.
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// The side of the multiplication picks the axes: turn on the right acts about the own axes and
// needs no parent, turn on the left acts about the world axes.
void Transform::Rotate(Vector3 eulerDeg, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDeg);
    if (space == Space::Self)
        setLocalRotation(Quaternion::Normalize(localRotation_ * turn));
    else
        setRotation(Quaternion::Normalize(turn * rotation()));
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space space) {
    if (space == Space::Self)
        setLocalRotation(Quaternion::Normalize(localRotation_ * Quaternion::AngleAxis(angleDeg, axis)));
    else
        setRotation(Quaternion::Normalize(Quaternion::AngleAxis(angleDeg, axis) * rotation()));
}

// Swings the offset from point and turns the rotation by the same amount, so the same side keeps
// facing point. Half a turn about y around the origin takes (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    const Quaternion turn = Quaternion::AngleAxis(angleDeg, axis);
    SetPositionAndRotation(point + turn * (position() - point), Quaternion::Normalize(turn * rotation()));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 dir = target - position();
    if (Vector3::Normalize(dir) == Vector3::zero()) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

// Neither stamps nor adjusts local values; SetParent does both after linking the new parent.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A parent below this transform would make a cycle.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
    // Read before unlinking, because these values still depend on the old parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * wr);
            localScale_ = Vector3::Scale(SafeInverseScale(parent_->lossyScale()), ws);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values stay. With an own stamp of 2, moving from a chain at 7 to
    // one at 4 would otherwise drop the version to 4.
    MarkChanged();
    gameObject().RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[std::size_t(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after removal: moving A in A, B, C to 2 gives B, C, A, and 5 is
// clamped to the same result. No stamp is taken, since sibling order does not affect placement.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    const int clamped = index < 0 ? 0 : (index > int(s.size()) ? int(s.size()) : index);
    s.insert(s.begin() + clamped, this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself, because the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// An empty path returns this transform. Each level follows the first child of that name without
// backtracking: if the second of two "Arm" children holds "Hand", "Arm/Hand" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name() == head) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// Includes the root's own name, whereas Find starts below the transform it is called on: for
// "Bike/Rotator", the root's Find takes "Rotator".
std::string Transform::path() const {
    std::string p = gameObject().name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace platform
