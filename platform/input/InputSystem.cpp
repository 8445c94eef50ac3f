#include "platform/input/InputSystem.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventSink.h"
#include "platform/scene/Engine.h"

namespace platform {

InputSystem::InputSystem() { Input::Reset(); }

InputSystem::InputSystem(InputScript script) : script_(std::move(script)) { Input::Reset(); }

InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::OnFrameStart(Engine& engine) {
    Input::BeginFrame();
    const auto& events = script_.events();
    firstOfFrame_ = next_;
    while (next_ < events.size() && events[next_].frame <= frame_) Apply(engine, events[next_++]);
    ++frame_;
}

void InputSystem::Apply(Engine& engine, const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown: Input::SetKey(e.key, true); break;
        case InputEventType::KeyUp: Input::SetKey(e.key, false); break;
        case InputEventType::TouchDown: Input::TouchDown(e.id, e.position); break;
        case InputEventType::TouchMove: Input::TouchMove(e.id, e.position); break;
        case InputEventType::TouchUp: Input::TouchUp(e.id); break;
        case InputEventType::TouchCancel: Input::TouchCancel(e.id); break;
        case InputEventType::MouseMove: Input::SetMousePosition(e.position); break;
        case InputEventType::Scroll: Input::AddScroll(e.position.x); break;
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::Click: Pointer(engine, e); break;
        case InputEventType::FrameTime: break;  // the frame loop's, read before the frame begins
    }
}

void InputSystem::Pointer(Engine& engine, const InputEvent& e) {
    if (PointerEventSink* sink = engine.GetSystem<PointerEventSink>()) {
        sink->ScriptedPointer(engine, e);
        return;
    }
    if (!warnedNoSink_)
        Log::WarningF("input line %d: %s: this run has no user interface to deliver pointer events to", e.line,
                      InputScript::EventName(e.type));
    warnedNoSink_ = true;
}

}  // namespace platform
