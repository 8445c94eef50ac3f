/*
 * Defines a set of axis locks as bit flags, registers their names for reflection and supplies the
 * operators that combine and test them. Position and rotation locks share one value, so a set is
 * built with |, reduced with & and ~, and queried with HasAny.
 */
#pragma once

#include <cstdint>

#include "platform/reflect/EnumEntry.h"

namespace platform {

// Position locks are along world axes; rotation locks are about the body's own axes, so a bike whose
// roll is frozen can still turn.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    // Bit 0 belongs to no flag; the six locks run from 2 to 64, so FreezeAll is 126.
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

PELMORA_ENUM(RigidbodyConstraints, {"None", RigidbodyConstraints::None},
             {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
             {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
             {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
             {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
             {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
             {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
             {"FreezePosition", RigidbodyConstraints::FreezePosition},
             {"FreezeRotation", RigidbodyConstraints::FreezeRotation}, {"FreezeAll", RigidbodyConstraints::FreezeAll})

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    // The mask keeps the complement within the defined bits: ~FreezePositionX is 124, with no
    // stray high bits.
    return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::FreezeAll));
}
// One shared bit is enough: FreezeRotationX alone passes against FreezeRotation. To ask for a
// whole group, compare (set & flags) with flags.
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (std::uint32_t(set) & std::uint32_t(flags)) != 0;
}

}  // namespace platform
