#pragma once

#include "platform/rig/HumanBodyBones.h"

namespace platform {

class Transform;
template <typename T> class TypeBuilder;

// Which transform of a skeleton plays each humanoid bone; a bone the skeleton lacks stays empty.
// Scene files write it as { "Hips": "#Skeleton/Hips", "Spine": "#Skeleton/Hips/Spine", ... }.
struct HumanBoneMap {
#define PELMORA_BONE_SLOT(name) Transform* name = nullptr;
    PELMORA_HUMAN_BONES(PELMORA_BONE_SLOT)
#undef PELMORA_BONE_SLOT

    // Empty for LastBone and for numbers outside the list.
    Transform* Get(HumanBodyBones bone) const;
    void Set(HumanBodyBones bone, Transform* transform);

    static void Reflect(TypeBuilder<HumanBoneMap>& t);
};

}  // namespace platform
