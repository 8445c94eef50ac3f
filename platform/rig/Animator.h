#pragma once

#include "platform/rig/HumanBoneMap.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// A humanoid skeleton's bone map: other components reach a bone by its humanoid identifier, whatever
// the skeleton's own object names are. It plays no clips; the constraint rigs pose the bones.
class Animator final : public Behaviour {
public:
    HumanBoneMap humanBones;

    // The transform mapped to bone; nullptr for a bone the skeleton lacks and for LastBone.
    Transform* GetBoneTransform(HumanBodyBones bone) const { return humanBones.Get(bone); }
    // A skeleton with hips counts as humanoid.
    bool isHuman() const { return humanBones.Hips != nullptr; }

    static void Reflect(TypeBuilder<Animator>& t);
};

}  // namespace platform
