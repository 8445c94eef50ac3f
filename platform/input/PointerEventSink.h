#pragma once

namespace platform {

class Engine;
struct InputEvent;

// Takes the scripted pointer events (pointer_down, pointer_up, click on a named object) that an input
// script applies at the start of a frame. The user interface implements it as an engine system, which
// InputSystem finds among the engine's systems: input never sees the widgets.
class PointerEventSink {
public:
    virtual ~PointerEventSink() = default;
    virtual void ScriptedPointer(Engine& engine, const InputEvent& event) = 0;
};

}  // namespace platform
