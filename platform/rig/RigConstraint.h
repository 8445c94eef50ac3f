#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/rig/RigPose.h"
#include "platform/rig/WeightedTransform.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class RigSystem;
template <typename T> class TypeBuilder;

// Base of the constraints that pose a skeleton from target transforms. Every frame after the late
// step the rig system first puts each constraint's bones back into their rest pose (their local
// placement before the first solve), then solves the constraints in the order they were switched on:
// the results never feed back into the next frame, and a weight of w always gives the same blend
// between the rest pose (0) and the fully constrained pose (1). Both passes work on the system's
// RigPose, never on the transforms themselves.
class RigConstraint : public Behaviour {
public:
    static constexpr int kMaxBones = 3;

    // Share of the constrained pose, 0..1; a weight that is not finite counts as 0.
    float weight = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<RigConstraint>& t);

protected:
    // Lists a constraint's references for the rig pass's binding.
    class ReferenceList {
    public:
        void Add(Transform* transform) { out_.push_back(transform); }

    private:
        friend class RigConstraint;
        explicit ReferenceList(std::vector<Transform*>& out) : out_(out) {}
        std::vector<Transform*>& out_;
    };

    // The bones this constraint writes (empty slots allowed).
    virtual std::array<Transform*, kMaxBones> Bones() const = 0;
    // The transforms it reads besides its bones, always in the same order (empty ones too).
    virtual void ListInputs(ReferenceList& list) const = 0;
    // Whether ListInputs would list exactly these: checked every pass, so kept to plain comparisons.
    virtual bool InputsAre(std::span<Transform* const> listed) const = 0;
    static void ListSources(std::span<const WeightedTransform> sources, ReferenceList& list);
    static bool SourcesAre(std::span<const WeightedTransform> sources, std::span<Transform* const> listed);
    // Called once the rest pose has been taken, before the first solve.
    virtual void OnRestCaptured(RigPose&) {}
    virtual void Solve(RigPose& pose) = 0;

    float EffectiveWeight() const;
    // The pose node of bone slot k (0..kMaxBones-1), then of input k at kMaxBones + k; RigPose::kNone
    // for an empty one.
    int Node(std::size_t k) const { return nodes_[k]; }
    // The nodes of the inputs, in the order ListInputs gave them.
    std::span<const int> InputNodes() const { return std::span<const int>(nodes_).subspan(kMaxBones); }

private:
    friend class RigSystem;
    struct Rest {
        Transform* bone = nullptr;
        Vector3 position{};
        Quaternion rotation{};
    };
    // Bones, then inputs.
    void ListReferences(ReferenceList& list) const;
    // Whether the references are still those the pose was bound from.
    bool StillBound() const;
    void Rebind();
    void RestorePose(RigPose& pose);
    void CaptureRest(RigPose& pose);
    void Unregister();

    std::array<Rest, kMaxBones> rest_{};
    bool restTaken_ = false;
    RigSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    // What the pose was bound from, and the nodes it gave.
    std::vector<Transform*> bound_;
    std::vector<int> nodes_;
};

}  // namespace platform
