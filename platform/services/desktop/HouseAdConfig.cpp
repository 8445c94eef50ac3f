/*
 * Reads a line of comma-separated words into the settings that decide how house ads load and show.
 * Parsing starts from a default config and goes left to right, so a later word overrides an
 * earlier one: "fail, fill" ends up filling. Words it can't use are gathered into one warning
 * beside the result, which the environment path logs.
 */
#include "platform/services/desktop/HouseAdConfig.h"

#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/services/DeviceSettings.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole text must be the number, from 0 to 3600: "2.5" passes, "2.5s" and "" fail. out is
// written only on success, so a bad delay keeps the earlier one.
bool ParseSeconds(std::string_view text, float& out) {
    double value = 0.0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > 3600.0)
        return false;
    out = float(value);
    return true;
}

}  // namespace

HouseAdConfig HouseAdConfig::Parse(std::string_view text, std::string& warnings) {
    HouseAdConfig config;
    // Bounded: each word is cut to 40 characters and nothing more is added from 200 on.
    std::string unknown;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view word = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (word.empty()) continue;
        if (word == "fill")
            config.failLoads = false;
        else if (word == "fail")
            config.failLoads = true;
        else if (word == "show-fail")
            config.failShows = true;
        else if (word.starts_with("delay=") && ParseSeconds(word.substr(6), config.delaySeconds))
            ;
        else if (unknown.size() < 200)
            unknown += (unknown.empty() ? "'" : ", '") + std::string(word.substr(0, 40)) + "'";
    }
    // When every word was understood, the caller's warnings string is left untouched.
    if (!unknown.empty()) warnings = unknown + " not understood (fill, fail, delay=SECONDS, show-fail); skipped";
    return config;
}

HouseAdConfig HouseAdConfig::FromEnvironment() {
    std::string warnings;
    HouseAdConfig config = Parse(DeviceSettings::Text(DeviceSettings::kAds), warnings);
    if (!warnings.empty()) Log::WarningF("%s: %s", DeviceSettings::kAds, warnings.c_str());
    return config;
}

}  // namespace platform
