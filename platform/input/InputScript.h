#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/ReplayHeader.h"

namespace platform {

// A timeline of input events by frame, read from the plain-text script format:
//
//   # frame  event         arguments
//   0        key_down      W
//   30       touch_down    0 200 150        # finger id 0..9, x, y in pixels (origin bottom-left)
//   31       touch_move    0 210 150
//   40       touch_up      0                # touch_cancel ends it as cancelled
//   45       mouse_move    320 240
//   46       scroll        0.5              # the "Mouse ScrollWheel" axis for that frame
//   50       pointer_down  AccelerateButton # a named object (or a path, or "a quoted name"),
//   90       pointer_up    AccelerateButton #   optionally followed by a finger id as pointer id
//   95       click         SelectButton
//   96       dt            0.0171           # this frame's length in seconds, held until the next dt
//
// Lines need not be in frame order; events of one frame apply in file order. A touch or pointer must
// be down before it moves or goes up, and cannot go down twice.
class InputScript {
public:
    // On failure returns nothing and sets error to "FILE:LINE: what is wrong".
    static std::optional<InputScript> Parse(std::string_view text, std::string_view fileName, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string& error);

    // Sorted by frame; file order within a frame. Frame times are apart, in frameTimes.
    const std::vector<InputEvent>& events() const { return events_; }
    // The dt lines, sorted by frame (the last of a frame wins when it is read).
    const std::vector<InputEvent>& frameTimes() const { return frameTimes_; }
    const ReplayHeader& header() const { return header_; }
    // The frame of the last line, events and frame times alike; -1 for a script without any.
    std::int64_t lastFrame() const { return lastFrame_; }
    bool empty() const { return lastFrame_ < 0; }

    static const char* EventName(InputEventType type);

private:
    std::vector<InputEvent> events_;
    std::vector<InputEvent> frameTimes_;
    ReplayHeader header_;
    std::int64_t lastFrame_ = -1;
};

}  // namespace platform
