#pragma once

#include <cstddef>
#include <vector>

#include "platform/rig/RigPose.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

class Component;
class RigConstraint;

// Solves the constraint rigs of one engine every frame, after the late step and before the virtual
// cameras place the camera (add it to the engine before them). Constraints join while they are on.
class RigSystem final : public EngineSystem {
public:
    // The rig system of the engine that runs this component's scene (made on first use); nullptr
    // without an engine.
    static RigSystem* Of(const Component& component);

    void Add(RigConstraint& constraint);
    void Remove(RigConstraint& constraint);
    int constraintCount() const { return int(constraints_.size() - holes_); }

    // Every constraint's bones back to their rest pose, then every constraint solved, in the order
    // they joined: on one RigPose of all their transforms, loaded before and stored after.
    void Solve();

    void OnLateUpdate(Engine& engine) override;

private:
    void Compact();
    // Whether the pose still fits: the same transforms referenced, each with the same parent.
    bool BindingHolds();
    void Bind();

    // A constraint that leaves keeps its place as a hole until the next solve, so that leaving costs
    // nothing however many constraints there are.
    std::vector<RigConstraint*> constraints_;
    std::size_t holes_ = 0;
    RigPose pose_;
    bool unbound_ = true;
};

}  // namespace platform
