#pragma once

#include <cstdint>
#include <string>

#include "platform/core/KeyCode.h"
#include "platform/core/Vector2.h"

namespace platform {

enum class InputEventType {
    KeyDown,
    KeyUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    Scroll,
    PointerDown,
    PointerUp,
    Click,
    // The length of this frame and of every later one up to the next such line.
    FrameTime,
};

// One scripted input event, applied at the start of its frame.
struct InputEvent {
    std::int64_t frame = 0;
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    // Touch finger id, or the pointer id of a pointer event.
    int id = 0;
    // Touch and mouse position in pixels, or the scroll amount in x.
    Vector2 position{};
    // The frame length of a FrameTime line, in seconds.
    float seconds = 0.0f;
    // The user-interface object of a pointer event: a name or a path.
    std::string target;
    // Where the event was written, for messages.
    int line = 0;
};

}  // namespace platform
