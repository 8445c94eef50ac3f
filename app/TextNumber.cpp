/*
 * Parses a complete text as one number through a shared from_chars template, giving nullopt on
 * failure.
 */
#include "app/TextNumber.h"

#include <charconv>
#include <cmath>

namespace {
template <typename T> std::optional<T> Read(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping early is a failure too, so "12x" gives nothing.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

std::optional<double> TextNumber::Finite(std::string_view text) {
    const std::optional<double> v = Read<double>(text);
    // from_chars accepts "inf" and "nan", so they are refused here.
    return v && std::isfinite(*v) ? v : std::nullopt;
}

std::optional<std::int64_t> TextNumber::Whole(std::string_view text) { return Read<std::int64_t>(text); }

std::optional<std::uint64_t> TextNumber::Unsigned(std::string_view text) { return Read<std::uint64_t>(text); }
