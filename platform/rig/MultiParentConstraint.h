#pragma once

#include <vector>

#include "platform/rig/RigConstraint.h"
#include "platform/rig/WeightedTransform.h"

namespace platform {

// Moves and turns a bone as if it were the child of its sources, blended by their weights: at the
// sources' weighted pose itself, or, with maintainOffset, keeping the placement relative to each
// source that the rest pose had.
class MultiParentConstraint final : public RigConstraint {
public:
    Transform* constrainedObject = nullptr;
    std::vector<WeightedTransform> sourceObjects;
    bool maintainOffset = false;

    static void Reflect(TypeBuilder<MultiParentConstraint>& t);

protected:
    std::array<Transform*, kMaxBones> Bones() const override { return {constrainedObject, nullptr, nullptr}; }
    void ListInputs(ReferenceList& list) const override { ListSources(sourceObjects, list); }
    bool InputsAre(std::span<Transform* const> listed) const override { return SourcesAre(sourceObjects, listed); }
    void Solve(RigPose& pose) override;
    void OnRestCaptured(RigPose& pose) override;

private:
    // Per source, the bone's rest placement in that source's frame (empty without maintainOffset).
    std::vector<Vector3> positionOffsets_;
    std::vector<Quaternion> rotationOffsets_;
};

}  // namespace platform
