#pragma once

#include "platform/scene/EngineSystem.h"

namespace platform {

class Window;

// Polls the window system's events at the start of every frame and hands each to the window, for
// programs without the input module's event pump (which hands every event to Window::HandleEvent
// first, then reads the rest). An engine has one pump or the other, never both.
class WindowEventPump final : public EngineSystem {
public:
    explicit WindowEventPump(Window& window) : window_(window) {}
    void OnFrameStart(Engine& engine) override;

private:
    Window& window_;
};

}  // namespace platform
