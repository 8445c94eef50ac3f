/*
 * Defines the humanoid bones once, as a macro list, and expands it into the enum, the name array
 * and, through that array, the table for reflection. All take their order from the list, so a
 * bone's enum value is also its index in the arrays, and a bone added to the list reaches all of
 * them. Tables expanded from the list elsewhere share the same indexes.
 */
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/reflect/EnumEntry.h"

namespace platform {

// The humanoid bones, parents before their children, so that writing world rotations in this order
// never disturbs a bone already written.
// clang-format off
#define PELMORA_HUMAN_BONES(X)                                                                           \
    X(Hips) X(LeftUpperLeg) X(RightUpperLeg) X(LeftLowerLeg) X(RightLowerLeg) X(LeftFoot) X(RightFoot)  \
    X(Spine) X(Chest) X(UpperChest) X(Neck) X(Head) X(LeftShoulder) X(RightShoulder) X(LeftUpperArm)    \
    X(RightUpperArm) X(LeftLowerArm) X(RightLowerArm) X(LeftHand) X(RightHand) X(LeftToes) X(RightToes) \
    X(LeftEye) X(RightEye) X(Jaw)                                                                        \
    X(LeftThumbProximal) X(LeftThumbIntermediate) X(LeftThumbDistal)                                     \
    X(LeftIndexProximal) X(LeftIndexIntermediate) X(LeftIndexDistal)                                     \
    X(LeftMiddleProximal) X(LeftMiddleIntermediate) X(LeftMiddleDistal)                                  \
    X(LeftRingProximal) X(LeftRingIntermediate) X(LeftRingDistal)                                        \
    X(LeftLittleProximal) X(LeftLittleIntermediate) X(LeftLittleDistal)                                  \
    X(RightThumbProximal) X(RightThumbIntermediate) X(RightThumbDistal)                                  \
    X(RightIndexProximal) X(RightIndexIntermediate) X(RightIndexDistal)                                  \
    X(RightMiddleProximal) X(RightMiddleIntermediate) X(RightMiddleDistal)                               \
    X(RightRingProximal) X(RightRingIntermediate) X(RightRingDistal)                                     \
    X(RightLittleProximal) X(RightLittleIntermediate) X(RightLittleDistal)
// clang-format on

// A humanoid bone; LastBone ends the list and names no bone.
enum class HumanBodyBones : int {
// Values count up from 0 in list order: Hips is 0, Spine 7, Head 11. A bone inserted in the middle
// shifts every value after it.
#define PELMORA_BONE_VALUE(name) name,
    PELMORA_HUMAN_BONES(PELMORA_BONE_VALUE)
#undef PELMORA_BONE_VALUE
        LastBone
};

// LastBone follows the 55 listed bones and so has the value 55, which is their count. This holds
// only while it stays last and no enumerator is given a value.
inline constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBodyBones::LastBone);

// The bones' names as scene files write them, by bone.
inline constexpr std::array<std::string_view, kHumanBoneCount> kHumanBoneNames = {
#define PELMORA_BONE_NAME(name) #name,
    PELMORA_HUMAN_BONES(PELMORA_BONE_NAME)
#undef PELMORA_BONE_NAME
};

// The argument's value is ignored; its type alone selects this overload.
inline std::span<const EnumEntry> ReflectEnum(HumanBodyBones) {
    // Built at compile time in static storage, so the returned span outlives the call.
    static constexpr auto kTable = [] {
        std::array<EnumEntry, kHumanBoneCount + 1> t{};
        for (std::size_t i = 0; i < kHumanBoneCount; ++i) t[i] = EnumEntry(kHumanBoneNames[i], HumanBodyBones(int(i)));
        // Index 55, the extra slot: kHumanBoneNames has no entry for LastBone.
        t[kHumanBoneCount] = EnumEntry("LastBone", HumanBodyBones::LastBone);
        return t;
    }();
    return kTable;
}

}  // namespace platform
