#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/rig/TransformIndex.h"

namespace platform {

class Transform;

// The placements a rig pass works on, copied out of the scene into arrays once per pass: each
// transform the constraints touch and its ancestors, parents before children. The pass then reads and
// writes here without walking parent chains or re-marking the scene's transforms, and the bones go back
// in one write each at the end. Every value is computed as Transform computes it, in the same order,
// so that the poses come out bit for bit as a pass on the transforms would leave them.
class RigPose {
public:
    // The index of no transform.
    static constexpr int kNone = -1;

    // Binding, when the constraints or the hierarchy change: Include every transform a pass touches
    // (written for the bones it moves), then Finish, then ask IndexOf.
    void Clear();
    void Include(Transform* transform, bool written);
    void Finish();
    // kNone for nullptr and for a transform not included.
    int IndexOf(const Transform* transform) const;

    // True while every transform of the pose still has the parent it had when bound. The included
    // transforms must be alive; their ancestors then are too, checked from the leaves up.
    bool HierarchyUnchanged() const;

    // Copies the bones' local values and the world placement of what they hang from and read in.
    void Load();
    // Writes back each moved bone whose local values changed.
    void Store();

    // The placements of node i, as Transform gives them.
    Vector3 position(int i) { return World(i).position; }
    Quaternion rotation(int i) { return World(i).rotation; }
    Vector3 localPosition(int i) const { return nodes_[std::size_t(i)].localPosition; }
    Quaternion localRotation(int i) const { return nodes_[std::size_t(i)].localRotation; }
    Vector3 TransformPoint(int i, Vector3 p);
    Vector3 InverseTransformPoint(int i, Vector3 p);

    // Only for bones included as written.
    void setRotation(int i, Quaternion q);
    void SetPositionAndRotation(int i, Vector3 p, Quaternion q);
    void SetLocalPositionAndRotation(int i, Vector3 p, Quaternion q);

    std::size_t size() const { return nodes_.size(); }

private:
    struct Placement {
        Vector3 position{};
        Quaternion rotation{};
        Vector3 scale{1, 1, 1};
    };
    struct Node {
        Vector3 localPosition{};
        Quaternion localRotation{};
        Vector3 localScale{1, 1, 1};
        Placement world{};
        int parent = kNone;
        // One past the last node of this node's subtree.
        int end = 0;
        // Moves during the pass: a written bone or below one. Local values are loaded, world computed.
        bool moves = false;
        bool written = false;
        // A still node whose world placement the pass reads.
        bool loadWorld = false;
        // The parent's world scale is exactly one, so scaling by it changes no bit and is left out.
        bool unitScale = false;
        // What of the world placement is out of date (kStale...). Scale never is: no pass writes it.
        std::uint8_t stale = 0;
    };
    static constexpr std::uint8_t kStaleRotation = 1;  // the bone's own turn changed: its position stands
    static constexpr std::uint8_t kStaleAll = 2;

    const Placement& World(int i) {
        Node& n = nodes_[std::size_t(i)];
        if (n.stale) Compose(i);
        return n.world;
    }
    void Compose(int i);
    void MarkMoved(int i, std::uint8_t own);
    void Order();

    std::vector<Node> nodes_;
    std::vector<Transform*> transforms_;
    // Each node's parent transform when bound (nullptr for a root), for the hierarchy check.
    std::vector<const Transform*> parents_;
    // The nodes Load and Store visit, in index order: what moves or is read, and what is written.
    std::vector<int> loaded_;
    std::vector<int> written_;

    // Binding scratch, kept so that binding again makes nothing new.
    struct Entry {
        Transform* transform;
        bool written;
    };
    std::vector<Entry> included_;
    std::vector<Transform*> collected_;
    TransformIndex index_;  // into collected_
    std::vector<int> collectedParent_;
    std::vector<std::uint8_t> collectedFlags_;
    std::vector<int> childStart_;
    std::vector<int> children_;
    std::vector<int> position_;  // preorder index by collected index
    std::vector<int> stack_;
};

}  // namespace platform
