#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Numbers read from command-line text, whole tokens only and locale-independent.
namespace TextNumber {

std::optional<double> Finite(std::string_view text);
std::optional<std::int64_t> Whole(std::string_view text);
std::optional<std::uint64_t> Unsigned(std::string_view text);

}  // namespace TextNumber
