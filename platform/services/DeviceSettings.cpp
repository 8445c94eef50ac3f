/*
 * Reads environment variables by name. The numeric reader parses what the text reader returns, so
 * an unset and an empty variable both give its fallback.
 */
#include "platform/services/DeviceSettings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

std::string DeviceSettings::Text(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string DeviceSettings::TextOr(const char* name, std::string_view fallback) {
    std::string value = Text(name);
    return value.empty() ? std::string(fallback) : value;
}

float DeviceSettings::Seconds(const char* name, float fallback) {
    const std::string text = Text(name);
    if (text.empty()) return fallback;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // The whole text must be one number in range: "2.5" passes, "2.5s" stops before the end, and
    // "0", "inf" and "2000000" fail the value tests.
    if (failure != std::errc() || stop != end || !std::isfinite(value) || value <= 0.0 || value > 1e6) {
        Log::WarningF("%s: '%.64s' is not a positive number of seconds; %g is used", name, text.c_str(),
                      double(fallback));
        return fallback;
    }
    return float(value);
}

}  // namespace platform
