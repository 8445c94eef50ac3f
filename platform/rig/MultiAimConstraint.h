#pragma once

#include <vector>

#include "platform/rig/RigConstraint.h"
#include "platform/rig/WeightedTransform.h"

namespace platform {

// Turns a bone by the shortest arc that points its aimAxis (in the bone's frame) at the weighted
// mean of its sources' positions. A source on the bone itself leaves it as it is.
class MultiAimConstraint final : public RigConstraint {
public:
    Transform* constrainedObject = nullptr;
    std::vector<WeightedTransform> sourceObjects;
    Vector3 aimAxis{0.0f, 0.0f, 1.0f};

    static void Reflect(TypeBuilder<MultiAimConstraint>& t);

protected:
    std::array<Transform*, kMaxBones> Bones() const override { return {constrainedObject, nullptr, nullptr}; }
    void ListInputs(ReferenceList& list) const override { ListSources(sourceObjects, list); }
    bool InputsAre(std::span<Transform* const> listed) const override { return SourcesAre(sourceObjects, listed); }
    void Solve(RigPose& pose) override;
};

}  // namespace platform
