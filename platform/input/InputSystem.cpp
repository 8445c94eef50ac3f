#include "platform/input/InputSystem.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace platform {

InputSystem::InputSystem() { Input::Reset(); }

InputSystem::InputSystem(InputScript script) : script_(std::move(script)) { Input::Reset(); }

InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::OnFrameStart(Engine& engine) {
    Input::BeginFrame();
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].frame <= frame_) Apply(engine, events[next_++]);
    ++frame_;
}

void InputSystem::OnSceneUnloading(Engine&, Scene&) { pointers_.Clear(); }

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
        case InputEventType::PointerDown: pointers_.Down(engine.scene(), e); break;
        case InputEventType::PointerUp: pointers_.Up(engine.scene(), e); break;
        case InputEventType::Click: pointers_.Click(engine.scene(), e); break;
    }
}

}  // namespace platform
