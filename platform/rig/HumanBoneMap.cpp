/*
 * Reaches the map's named members by bone number, through a table of member pointers expanded from
 * the same list as the enum.
 */
#include "platform/rig/HumanBoneMap.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

namespace {

using Slot = Transform* HumanBoneMap::*;

constexpr std::array<Slot, kHumanBoneCount> kSlots = {
#define PELMORA_BONE_MEMBER(name) &HumanBoneMap::name,
    PELMORA_HUMAN_BONES(PELMORA_BONE_MEMBER)
#undef PELMORA_BONE_MEMBER
};

// The sign is tested before the cast, which would turn a negative number into a huge index.
// LastBone, equal to the count, is rejected too.
bool InList(HumanBodyBones bone) { return int(bone) >= 0 && std::size_t(bone) < kHumanBoneCount; }

}  // namespace

Transform* HumanBoneMap::Get(HumanBodyBones bone) const {
    return InList(bone) ? this->*kSlots[std::size_t(bone)] : nullptr;
}

void HumanBoneMap::Set(HumanBodyBones bone, Transform* transform) {
    if (InList(bone)) this->*kSlots[std::size_t(bone)] = transform;
}

void HumanBoneMap::Reflect(TypeBuilder<HumanBoneMap>& t) {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) t.Field(kHumanBoneNames[i], kSlots[i]);
}

}  // namespace platform
