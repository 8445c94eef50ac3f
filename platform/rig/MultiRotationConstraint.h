#pragma once

#include <vector>

#include "platform/rig/RigConstraint.h"
#include "platform/rig/WeightedTransform.h"

namespace platform {

// Turns a bone to the weighted rotation of its sources, then by offset (Euler degrees, in the bone's
// frame); with maintainOffset, keeping the rotation relative to each source that the rest pose had.
// The bone's position stays.
class MultiRotationConstraint final : public RigConstraint {
public:
    Transform* constrainedObject = nullptr;
    std::vector<WeightedTransform> sourceObjects;
    bool maintainOffset = false;
    Vector3 offset{};

    static void Reflect(TypeBuilder<MultiRotationConstraint>& t);

protected:
    std::array<Transform*, kMaxBones> Bones() const override { return {constrainedObject, nullptr, nullptr}; }
    void ListInputs(ReferenceList& list) const override { ListSources(sourceObjects, list); }
    bool InputsAre(std::span<Transform* const> listed) const override { return SourcesAre(sourceObjects, listed); }
    void Solve(RigPose& pose) override;
    void OnRestCaptured(RigPose& pose) override;

private:
    std::vector<Quaternion> rotationOffsets_;
};

}  // namespace platform
