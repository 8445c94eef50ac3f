/*
 * Reads and writes the "# key: value" comment lines at the head of an input script. Read walks the
 * text line by line and passes each pair to Take, which stores it in the header or drops it
 * without an error. Text writes the same keys back and leaves out the fields that are unset.
 */
#include "platform/input/ReplayHeader.h"

#include <charconv>

namespace platform {

namespace {

constexpr int kMaxHeaderLines = 32;
constexpr std::size_t kMaxValue = 200;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// An unknown key is ignored. A repeated scene, build or scene-version replaces the earlier one,
// while settings add up until kMaxSettings.
void Take(ReplayHeader& header, std::string_view key, std::string_view value) {
    if (key == "seed") {
        std::uint64_t seed = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // Parsing stops at the first non-digit, so the end check is what rejects "42x" instead of
        // taking it as 42.
        if (ec == std::errc() && end == value.data() + value.size()) header.seed = seed;
        return;
    }
    if (key == "setting") {
        // Splitting at the last blank lets a name hold blanks: "Best Lap 3" gives "Best Lap" and
        // 3.
        const std::size_t blank = value.rfind(' ');
        if (blank == std::string_view::npos || header.settings.size() >= ReplayHeader::kMaxSettings) return;
        const std::string_view name = Trim(value.substr(0, blank)), number = value.substr(blank + 1);
        int n = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        if (ec == std::errc() && end == number.data() + number.size() && !name.empty() && name.size() <= kMaxValue)
            header.settings.emplace_back(std::string(name), n);
        return;
    }
    std::string* field = key == "scene"           ? &header.scene
                         : key == "build"         ? &header.build
                         : key == "scene-version" ? &header.sceneVersion
                                                  : nullptr;
    if (field) *field = std::string(value.substr(0, kMaxValue));
}

}  // namespace

ReplayHeader ReplayHeader::Read(std::string_view text) {
    ReplayHeader header;
    for (int n = 0; n < kMaxHeaderLines && !text.empty(); ++n) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline; npos + 1 wraps to 0 and would read that line again.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) continue;
        if (line.front() != '#') break;
        const std::string_view body = Trim(line.substr(1));
        const std::size_t colon = body.find(':');
        // Only the first colon splits, so a value may contain more. A comment without one, such as
        // the title Text writes, is passed over.
        if (colon != std::string_view::npos) Take(header, Trim(body.substr(0, colon)), Trim(body.substr(colon + 1)));
    }
    return header;
}

std::string ReplayHeader::Text() const {
    std::string text = "# a ride recorded by pelmora; replay it with --input\n";
    if (seed) text += "# seed: " + std::to_string(*seed) + "\n";
    if (!scene.empty()) text += "# scene: " + scene + "\n";
    if (!build.empty()) text += "# build: " + build + "\n";
    if (!sceneVersion.empty()) text += "# scene-version: " + sceneVersion + "\n";
    for (const auto& [name, value] : settings)
        if (name.find('\n') == std::string::npos) text += "# setting: " + name + " " + std::to_string(value) + "\n";
    return text;
}

}  // namespace platform
