#pragma once

#include "platform/scene/EngineSystem.h"

namespace platform {

class Window;

// Polls the window system's events at the start of every frame and hands each to the window. A stand-in
// until the input module's own pump takes over (which hands every event to Window::HandleEvent first);
// an engine has one pump or the other, never both.
class WindowEventPump final : public EngineSystem {
public:
    explicit WindowEventPump(Window& window) : window_(window) {}
    void OnFrameStart(Engine& engine) override;

private:
    Window& window_;
};

}  // namespace platform
