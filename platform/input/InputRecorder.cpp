#include "platform/input/InputRecorder.h"

#include <cstdarg>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerEventData.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {
// Enough for a minute of busy input, so that the buffer rarely grows while riding.
constexpr std::size_t kInitialBytes = 64 * 1024;
// Fits a line's buffer whole.
constexpr std::size_t kMaxName = 200;

}  // namespace

InputRecorder::InputRecorder(const ReplayHeader& header) {
    text_.reserve(kInitialBytes);
    Begin(header);
}

void InputRecorder::Begin(const ReplayHeader& header) {
    text_.assign(header.Text());
    keys_ = {};
    fingers_ = {};
    mouse_ = {};
    frameTime_ = 0.0f;
    seconds_ = 0.0;
    frame_ = 0;
    full_ = false;
    on_ = true;
}

void InputRecorder::End() {
    if (!on_) return;
    on_ = false;
    if (full_ || frame_ == 0 || !(frameTime_ > 0.0f)) return;
    char line[64];
    const int n =
        std::snprintf(line, sizeof line, "%lld dt %.9g\n", static_cast<long long>(frame_ - 1), double(frameTime_));
    if (n > 0 && std::size_t(n) < sizeof line) text_.append(line, std::size_t(n));
}

void InputRecorder::OnFrameStart(Engine& engine) {
    if (!on_) return;
    if (!full_) {
        seconds_ += double(Time::unscaledDeltaTime());
        if (seconds_ > kMaxSeconds || !Room()) {
            full_ = true;
            Log::InfoF("the ride's recording stops after frame %lld: it is as long as a recording may be",
                       static_cast<long long>(frame_));
        }
    }
    if (!full_) {
        FrameTime();
        ScriptedPointers(engine);
        Keys();
        Touches();
        Mouse();
    }
    ++frame_;
}

bool InputRecorder::Room() {
    // A frame writes a few hundred bytes at most, unless every key and finger changes at once.
    constexpr std::size_t kFrameMargin = 64 * 1024;
    return text_.size() + kFrameMargin <= kMaxBytes;
}

void InputRecorder::FrameTime() {
    const float dt = Time::unscaledDeltaTime();
    if (dt == frameTime_ || !(dt > 0.0f)) return;
    frameTime_ = dt;
    Line("dt", "%.9g", double(dt));
}

void InputRecorder::Keys() {
    for (int slot = 1; slot < Input::kKeySlots; ++slot) {
        const KeyCode key = static_cast<KeyCode>(slot);
        const bool down = Input::GetKey(key), pressed = Input::GetKeyDown(key), released = Input::GetKeyUp(key);
        bool& held = keys_[std::size_t(slot)];
        if (down == held && !pressed && !released) continue;
        const std::string_view name = KeyCodeToName(key);
        // A click presses and releases within one frame: both are written, so that it is not lost.
        auto set = [&](bool to) {
            if (!name.empty()) Line(to ? "key_down" : "key_up", "%.*s", int(name.size()), name.data());
            held = to;
        };
        if (held && released) set(false);
        if (pressed) {
            if (held) set(false);
            set(true);
        }
        if (held != down) set(down);
    }
}

void InputRecorder::Touches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId < 0 || t.fingerId >= Input::kMaxTouches) continue;
        bool& isDown = fingers_[std::size_t(t.fingerId)];
        const bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A tap can begin and end within one frame; a finger is always written down before it moves
        // or lifts, so that the recording reads back.
        if (!isDown && (ends || t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)) {
            Line("touch_down", "%d %.9g %.9g", t.fingerId, double(t.position.x), double(t.position.y));
            isDown = true;
            if (!ends) continue;
        }
        if (t.phase == TouchPhase::Moved)
            Line("touch_move", "%d %.9g %.9g", t.fingerId, double(t.position.x), double(t.position.y));
        if (ends && isDown) {
            Line(t.phase == TouchPhase::Ended ? "touch_up" : "touch_cancel", "%d", t.fingerId);
            isDown = false;
        }
    }
}

void InputRecorder::Mouse() {
    const Vector2 p = Input::mousePosition();
    if (p.x != mouse_.x || p.y != mouse_.y) {
        mouse_ = p;
        Line("mouse_move", "%.9g %.9g", double(p.x), double(p.y));
    }
    if (const float scroll = Input::GetAxis(Input::kScrollWheelAxis); scroll != 0.0f)
        Line("scroll", "%.9g", double(scroll));
}

void InputRecorder::ScriptedPointers(Engine& engine) {
    const InputSystem* input = engine.GetSystem<InputSystem>();
    if (!input) return;
    for (const InputEvent& e : input->appliedThisFrame()) {
        if (e.type != InputEventType::PointerDown && e.type != InputEventType::PointerUp &&
            e.type != InputEventType::Click)
            continue;
        // Quoted, so that a name with blanks reads back whole; a name holding a quote cannot be
        // written and is left out rather than written wrong.
        if (e.target.size() > kMaxName || e.target.find('"') != std::string::npos ||
            e.target.find('\n') != std::string::npos)
            continue;
        if (e.id == PointerEventData::kMousePointerId)
            Line(InputScript::EventName(e.type), "\"%s\"", e.target.c_str());
        else
            Line(InputScript::EventName(e.type), "\"%s\" %d", e.target.c_str(), e.id);
    }
}

void InputRecorder::Line(const char* event, const char* format, ...) {
    char args[256];
    va_list list;
    va_start(list, format);
    std::vsnprintf(args, sizeof args, format, list);
    va_end(list);
    char line[320];
    const int n = std::snprintf(line, sizeof line, "%lld %s %s\n", static_cast<long long>(frame_), event, args);
    if (n > 0) text_.append(line, std::size_t(n) < sizeof line ? std::size_t(n) : sizeof line - 1);
}

}  // namespace platform
