#pragma once

#include <vector>

#include "platform/rig/RigConstraint.h"

namespace platform {

// Bends a chain of two bones (root, mid, tip: an upper arm, a forearm and a hand) so that the tip
// reaches target: the mid joint opens to the angle that spans the distance, the root swings the chain
// onto the target and turns it about the root-to-target line so that the mid joint bends toward hint.
// A target out of reach gets the straightened chain pointing at it. The tip then takes the target's
// rotation. The weights blend each part from the rest pose: the tip aims at the point between its rest
// position and the target.
class TwoBoneIKConstraint final : public RigConstraint {
public:
    Transform* root = nullptr;
    Transform* mid = nullptr;
    Transform* tip = nullptr;
    Transform* target = nullptr;
    Transform* hint = nullptr;
    float targetPositionWeight = 1.0f;
    float targetRotationWeight = 1.0f;
    float hintWeight = 1.0f;

    static void Reflect(TypeBuilder<TwoBoneIKConstraint>& t);

protected:
    std::array<Transform*, kMaxBones> Bones() const override { return {root, mid, tip}; }
    void ListInputs(ReferenceList& list) const override {
        list.Add(target);
        list.Add(hint);
    }
    bool InputsAre(std::span<Transform* const> listed) const override {
        return listed.size() == 2 && listed[0] == target && listed[1] == hint;
    }
    void Solve(RigPose& pose) override;

private:
    // The nodes of the chain's bones and inputs.
    int Root() const { return Node(0); }
    int Mid() const { return Node(1); }
    int Tip() const { return Node(2); }
    int Target() const { return Node(kMaxBones); }
    int Hint() const { return Node(kMaxBones + 1); }

    void Bend(RigPose& pose, Vector3 goal, float upper, float lower);
    void Reach(RigPose& pose, Vector3 goal);
    void TurnTowardHint(RigPose& pose, Vector3 goal, float share);
    // The side the mid joint bends to, square to the upper bone, for a chain that is straight now.
    Vector3 BendSide(RigPose& pose, Vector3 upperDirection) const;
};

}  // namespace platform
