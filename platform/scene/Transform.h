#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

enum class Space { World, Self };

// Position, rotation and scale relative to a parent. World values are cached with the version they
// were composed for, and recomposed on a read only where a stamp up the chain has moved since.
class Transform final : public Component {
public:
    Transform();

    // World placement.
    Vector3 position() const {
        Refresh();
        return worldPosition_;
    }
    void setPosition(Vector3 p);
    Quaternion rotation() const {
        Refresh();
        return worldRotation_;
    }
    void setRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 deg) { setRotation(Quaternion::Euler(deg)); }
    // Product of the scales up the chain (exact without rotated non-uniform scale).
    Vector3 lossyScale() const {
        Refresh();
        return worldScale_;
    }

    // Placement relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::Euler(deg)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // Turns the transform so that its axis points along v (a zero v keeps the rotation).
    void setForward(Vector3 v);
    void setUp(Vector3 v);
    void setRight(Vector3 v);

    // Between local and world space: points take position, rotation and scale; directions rotation
    // only; vectors rotation and scale.
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    // Euler turn in degrees about the world or own axes.
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float angleDeg, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
    // Keeps the rotation when the target is at the position.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // With worldPositionStays the world placement is kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    // Room for this many more children, so that parenting them later makes nothing new.
    void ReserveChildren(std::size_t more) { children_.reserve(children_.size() + more); }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a path of names joined by '/'.
    Transform* Find(std::string_view path) const;
    // The first descendant of that name, depth first.
    Transform* FindDeep(std::string_view name) const;
    // Names from the root down, joined by '/'.
    std::string path() const;

    // Grows whenever the world placement of this transform may have changed (its own or an
    // ancestor's), so that a reader can tell a move made by someone else. Never repeats a value: it is
    // the latest change stamp up the chain.
    std::uint64_t version() const {
        return context_ && checkedAt_ == context_->lastStamp() ? worldVersion_ : LatestStampUpTheChain();
    }

    // The first broken invariant of this transform's links, version and cached world placement, or
    // nullptr. Remembers the version it saw, so that a later check also catches one going back.
    const char* FirstFault() const;

private:
    friend class Scene;
    friend class GameObject;      // stamps it from its scene's counter
    friend class InvariantProbe;  // tests break the books on purpose through it
    void MarkChanged();
    EngineContext& Context() const { return context_ ? *context_ : ContextOfAnEngineLessScene(); }
    EngineContext& ContextOfAnEngineLessScene() const;
    // Nothing has been stamped since this cache was last found current: no read needs to look up. A
    // scene without an engine may be stamped from more than one counter, so its reads trust no stamp.
    void Refresh() const {
        if (!context_)
            ComposeChainAfresh();
        else if (checkedAt_ != context_->lastStamp())
            Recheck(context_->lastStamp());
    }
    // Brings the chain's caches up to date as of the stamp counter reading `now`; returns the version.
    std::uint64_t Recheck(std::uint64_t now) const;
    void ComposeChainAfresh() const;
    template <bool kAfresh> std::uint64_t WalkChain(std::uint64_t now) const;
    std::uint64_t LatestStampUpTheChain() const;
    // The world placement from the parent's cached one (which must be up to date) and the local values.
    void ComposeWorld(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    bool CacheDiffersFromACompose() const;
    const char* VersionFault(std::uint64_t version) const;
    void DetachFromParent();

    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    // What a read walking up the chain looks at, side by side.
    Transform* parent_ = nullptr;
    // When this transform itself last changed, from the counter its engine's transforms share; a
    // version is the latest stamp up the chain, so a change marks no descendant.
    std::uint64_t stamp_ = 0;
    // The version the cached world placement was composed for, and the counter's reading when that was
    // last found to be the current version.
    mutable std::uint64_t worldVersion_ = kNever;
    mutable std::uint64_t checkedAt_ = kNever;
    // The engine whose counter stamps it, once it belongs to an object.
    EngineContext* context_ = nullptr;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable std::uint64_t checkedVersion_ = 0;
};

}  // namespace platform
