#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/core/KeyCode.h"

namespace platform {

// One name of an enum as scene files write it.
struct EnumEntry {
    std::string_view name;
    std::int64_t value = 0;

    constexpr EnumEntry() = default;
    template <typename E>
    requires std::is_enum_v<E>
    constexpr EnumEntry(std::string_view n, E v) : name(n), value(static_cast<std::int64_t>(v)) {}
};

// Key codes are written by their names ("W", "LeftShift", "Mouse0", "None").
inline std::span<const EnumEntry> ReflectEnum(KeyCode) {
    static constexpr auto kTable = [] {
        std::array<EnumEntry, static_cast<std::size_t>(KeyCode::Count)> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = EnumEntry(kKeyCodeNames[i].name, kKeyCodeNames[i].code);
        return t;
    }();
    return kTable;
}

}  // namespace platform

// Names the values of an enum for scene files; write it in the enum's namespace, e.g.
//   PELMORA_ENUM(DriveMode, {"Front", DriveMode::Front}, {"Rear", DriveMode::Rear})
#define PELMORA_ENUM(E, ...)                                             \
    inline std::span<const ::platform::EnumEntry> ReflectEnum(E) {       \
        static constexpr ::platform::EnumEntry kNames[] = {__VA_ARGS__}; \
        return kNames;                                                   \
    }
