/*
 * Builds an InputScript from text or from a file. Load checks what kind of file the path names,
 * reads it whole and hands the text to Parse. Parse runs InputScriptParser over the lines, sorts
 * the events by frame, checks their order and moves the dt lines into a list of their own. A fault
 * at any of these steps returns nothing and leaves a message in error.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Printable.h"
#include "platform/input/InputScriptParser.h"

namespace platform {

namespace {
// Why path cannot be read as a script; empty when it can be tried.
std::string NotAScript(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code, status does not throw; a failed query comes back as file_type::none, and
    // ec then holds the reason.
    switch (fs::status(path, ec).type()) {
        case fs::file_type::regular: return "";
        case fs::file_type::not_found: return "no such input script";
        case fs::file_type::directory: return "is a folder, not an input script";
        case fs::file_type::none: return "cannot read the input script: " + ec.message();
        default: return "not a regular file";
    }
}
}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName, std::string& error) {
    InputScriptParser parser(fileName);
    InputScript script;
    if (!parser.ParseText(text, script.events_)) {
        error = parser.error();
        return std::nullopt;
    }
    // Stable, so that events of one frame keep their file order: frames 30, 0, 30 become 0, 30, 30
    // with the first 30 still ahead. CheckOrder and playback both rely on this.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    if (!parser.CheckOrder(script.events_)) {
        error = parser.error();
        return std::nullopt;
    }
    auto isTime = [](const InputEvent& e) { return e.type == InputEventType::FrameTime; };
    // Taken while the dt lines are still among the events: with the last key_up at 40 and a
    // closing dt at 99, the script ends at 99.
    if (!script.events_.empty()) script.lastFrame_ = script.events_.back().frame;
    std::copy_if(script.events_.begin(), script.events_.end(), std::back_inserter(script.frameTimes_), isTime);
    script.events_.erase(std::remove_if(script.events_.begin(), script.events_.end(), isTime), script.events_.end());
    script.header_ = ReplayHeader::Read(text);
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
    const std::string shown = Printable::Text(path.string(), Printable::kPath, Printable::Keep::Ends);
    if (const std::string why = NotAScript(path); !why.empty()) {
        error = shown + ": " + why;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Looks at in alone: an empty file sets the fail bit on text, not on in, and so loads as a
    // script without events.
    if (!in || in.bad()) {
        error = shown + ": cannot read the input script";
        return std::nullopt;
    }
    return Parse(text.str(), path.string(), error);
}

// The parser matches words against these names and the recorder writes them, so changing one makes
// existing scripts unreadable.
const char* InputScript::EventName(InputEventType type) {
    switch (type) {
        case InputEventType::KeyDown: return "key_down";
        case InputEventType::KeyUp: return "key_up";
        case InputEventType::TouchDown: return "touch_down";
        case InputEventType::TouchMove: return "touch_move";
        case InputEventType::TouchUp: return "touch_up";
        case InputEventType::TouchCancel: return "touch_cancel";
        case InputEventType::MouseMove: return "mouse_move";
        case InputEventType::Scroll: return "scroll";
        case InputEventType::PointerDown: return "pointer_down";
        case InputEventType::PointerUp: return "pointer_up";
        case InputEventType::Click: return "click";
        case InputEventType::FrameTime: return "dt";
    }
    return "key_down";
}

}  // namespace platform
