#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

// The one fixed argument an event call in a scene file may carry ("ChangeScene" with "ride").
enum class ArgumentKind : std::uint8_t { None, Bool, Int, Float, String };

// The value a wired call passes to its operation; kind None for a parameterless operation.
struct EventArgument {
    ArgumentKind kind = ArgumentKind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    bool operator==(const EventArgument&) const = default;
};

template <typename A> constexpr ArgumentKind ArgumentKindOf() {
    using V = std::remove_cvref_t<A>;
    static_assert(
        std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, std::string>,
        "an operation wired in a scene takes nothing, or one bool, int, float or string");
    if constexpr (std::is_same_v<V, bool>)
        return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<V, int>)
        return ArgumentKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        return ArgumentKind::Float;
    else
        return ArgumentKind::String;
}

template <typename A> const std::remove_cvref_t<A>& ArgumentValue(const EventArgument& a) {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, bool>)
        return a.boolValue;
    else if constexpr (std::is_same_v<V, int>)
        return a.intValue;
    else if constexpr (std::is_same_v<V, float>)
        return a.floatValue;
    else
        return a.stringValue;
}

}  // namespace platform
