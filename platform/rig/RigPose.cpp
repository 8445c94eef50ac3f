#include "platform/rig/RigPose.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/Transform.h"

namespace platform {

namespace {

constexpr std::uint8_t kWritten = 1;
constexpr std::uint8_t kIncluded = 2;

// As Transform inverts a scale: an axis scaled to zero stays zero.
Vector3 SafeInverseScale(Vector3 s) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void RigPose::Clear() {
    nodes_.clear();
    transforms_.clear();
    parents_.clear();
    loaded_.clear();
    written_.clear();
    included_.clear();
}

void RigPose::Include(Transform* transform, bool written) {
    if (transform) included_.push_back({transform, written});
}

int RigPose::IndexOf(const Transform* transform) const {
    const int k = index_.Find(transform);
    return k == kNone ? kNone : position_[std::size_t(k)];
}

void RigPose::Finish() {
    // Every included transform with all its ancestors, once each: a walk up stops at the first
    // ancestor taken already, so that the rigs of a whole fleet bind in time linear in their size.
    collected_.clear();
    index_.Clear(included_.size() * 2);
    for (const Entry& e : included_)
        for (Transform* t = e.transform; t && index_.Insert(t, int(collected_.size())); t = t->parent())
            collected_.push_back(t);
    const std::size_t n = collected_.size();
    collectedParent_.assign(n, kNone);
    collectedFlags_.assign(n, 0);
    childStart_.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        collectedParent_[k] = index_.Find(collected_[k]->parent());
        if (collectedParent_[k] != kNone) ++childStart_[std::size_t(collectedParent_[k]) + 1];
    }
    for (const Entry& e : included_)
        collectedFlags_[std::size_t(index_.Find(e.transform))] |= e.written ? kWritten | kIncluded : kIncluded;
    for (std::size_t k = 0; k < n; ++k) childStart_[k + 1] += childStart_[k];
    children_.assign(n, 0);
    position_.assign(n, 0);  // fill cursor per parent first, preorder index after
    for (std::size_t k = 0; k < n; ++k)
        if (const int p = collectedParent_[k]; p != kNone)
            children_[std::size_t(childStart_[std::size_t(p)] + position_[std::size_t(p)]++)] = int(k);
    Order();
}

// Depth first from each root in the order the roots were first included, so that one rig's nodes sit
// together and every subtree is one run of indices.
void RigPose::Order() {
    std::fill(position_.begin(), position_.end(), kNone);
    nodes_.clear();
    transforms_.clear();
    for (const Entry& e : included_) {
        int root = index_.Find(e.transform);
        while (collectedParent_[std::size_t(root)] != kNone) root = collectedParent_[std::size_t(root)];
        if (position_[std::size_t(root)] != kNone) continue;
        stack_.assign(1, root);
        while (!stack_.empty()) {
            const std::size_t k = std::size_t(stack_.back());
            stack_.pop_back();
            position_[k] = int(nodes_.size());
            Node node;
            node.parent = collectedParent_[k] == kNone ? kNone : position_[std::size_t(collectedParent_[k])];
            node.written = (collectedFlags_[k] & kWritten) != 0;
            node.moves = node.written || (node.parent != kNone && nodes_[std::size_t(node.parent)].moves);
            node.loadWorld = !node.moves && (collectedFlags_[k] & kIncluded) != 0;
            nodes_.push_back(node);
            transforms_.push_back(collected_[k]);
            for (int c = childStart_[k + 1]; c-- > childStart_[k];) stack_.push_back(children_[std::size_t(c)]);
        }
    }
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& node = nodes_[i];
        node.end = std::max(node.end, int(i) + 1);
        if (node.parent == kNone) continue;
        Node& parent = nodes_[std::size_t(node.parent)];
        parent.end = std::max(parent.end, node.end);
        // A still parent of a moving node is what the node's world placement starts from.
        if (node.moves && !parent.moves) parent.loadWorld = true;
    }
    loaded_.clear();
    written_.clear();
    parents_.clear();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        parents_.push_back(transforms_[i]->parent());
        if (nodes_[i].moves || nodes_[i].loadWorld) loaded_.push_back(int(i));
        if (nodes_[i].written) written_.push_back(int(i));
    }
}

bool RigPose::HierarchyUnchanged() const {
    for (std::size_t i = transforms_.size(); i-- > 0;)
        if (transforms_[i]->parent() != parents_[i]) return false;
    return true;
}

void RigPose::Load() {
    const Vector3 one{1, 1, 1};
    for (const int index : loaded_) {
        const std::size_t i = std::size_t(index);
        Node& node = nodes_[i];
        const Transform& t = *transforms_[i];
        if (node.moves) {
            node.localPosition = t.localPosition();
            node.localRotation = t.localRotation();
            node.localScale = t.localScale();
            // Parents come first, so the parent's scale is already in.
            const Vector3 parentScale = node.parent == kNone ? one : nodes_[std::size_t(node.parent)].world.scale;
            node.world.scale = node.parent == kNone ? node.localScale : Vector3::Scale(parentScale, node.localScale);
            node.unitScale = parentScale == one;
            node.stale = kStaleAll;
        } else {
            node.world = {t.position(), t.rotation(), t.lossyScale()};
        }
    }
}

void RigPose::Store() {
    for (const int index : written_) {
        const std::size_t i = std::size_t(index);
        const Node& node = nodes_[i];
        Transform& t = *transforms_[i];
        if (!SameBits(node.localPosition, t.localPosition()) || !SameBits(node.localRotation, t.localRotation()))
            t.SetLocalPositionAndRotation(node.localPosition, node.localRotation);
    }
}

void RigPose::Compose(int i) {
    Node& node = nodes_[std::size_t(i)];
    if (node.parent == kNone) {
        node.world.position = node.localPosition;
        node.world.rotation = node.localRotation;
    } else {
        const Placement& p = World(node.parent);
        if (node.stale == kStaleAll)
            node.world.position =
                p.position +
                p.rotation * (node.unitScale ? node.localPosition : Vector3::Scale(p.scale, node.localPosition));
        node.world.rotation = Quaternion::Normalize(p.rotation * node.localRotation);
    }
    node.stale = 0;
}

// Everything below a moved bone moves with it: its subtree is one run of indices. Below a stale node
// every node is stale already (a node is only brought up to date after its parent), so marking stops
// there, as the transforms' own marking does.
void RigPose::MarkMoved(int i, std::uint8_t own) {
    Node& node = nodes_[std::size_t(i)];
    const bool below = node.stale == 0;
    node.stale = std::max(node.stale, own);
    if (below)
        for (int j = i + 1; j < node.end; ++j) nodes_[std::size_t(j)].stale = kStaleAll;
}

Vector3 RigPose::TransformPoint(int i, Vector3 p) {
    const Placement& w = World(i);
    return w.position + w.rotation * Vector3::Scale(w.scale, p);
}

Vector3 RigPose::InverseTransformPoint(int i, Vector3 p) {
    const Placement& w = World(i);
    return Vector3::Scale(SafeInverseScale(w.scale), Quaternion::Inverse(w.rotation) * (p - w.position));
}

void RigPose::setRotation(int i, Quaternion q) {
    const int parent = nodes_[std::size_t(i)].parent;
    nodes_[std::size_t(i)].localRotation =
        parent != kNone ? Quaternion::Normalize(Quaternion::Inverse(rotation(parent)) * q) : q;
    MarkMoved(i, kStaleRotation);
}

void RigPose::SetPositionAndRotation(int i, Vector3 p, Quaternion q) {
    const int parent = nodes_[std::size_t(i)].parent;
    Node& node = nodes_[std::size_t(i)];
    if (parent != kNone) {
        node.localPosition = InverseTransformPoint(parent, p);
        node.localRotation = Quaternion::Normalize(Quaternion::Inverse(rotation(parent)) * q);
    } else {
        node.localPosition = p;
        node.localRotation = q;
    }
    MarkMoved(i, kStaleAll);
}

void RigPose::SetLocalPositionAndRotation(int i, Vector3 p, Quaternion q) {
    Node& node = nodes_[std::size_t(i)];
    node.localPosition = p;
    node.localRotation = q;
    MarkMoved(i, kStaleAll);
}

}  // namespace platform
