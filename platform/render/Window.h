#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderSurface.h"
#include "platform/render/WindowSettings.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class Engine;

// The game's window with its OpenGL 3.3 core context (OpenGL ES 3.0 where desktop OpenGL is missing):
// resizable, F11 toggles full screen, closing it asks the engine to quit. The one event pump
// hands every event to HandleEvent first.
class Window final : public RenderSurface {
public:
    // nullptr, with a one-line reason, when there is no display or no suitable context.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, Engine* engine, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True for the events the window consumes itself: resizing, F11 and closing.
    bool HandleEvent(const SDL_Event& event);

    void SetFullscreen(bool on);
    // The window's size in screen units (the drawable may have more pixels on high-density screens).
    void SetSize(int width, int height);
    // Where the window is on the screen.
    void GetPosition(int& x, int& y) const;
    bool fullscreen() const { return fullscreen_; }
    // False if the driver cannot wait for the refresh.
    bool SetVsync(bool on);
    // Closing was seen (the engine was told, if there is one).
    bool quitRequested() const { return quitRequested_; }

    // For tools that draw into the window with their own library (the developer overlay).
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

    int width() const override;
    int height() const override;
    bool openGLES() const override { return openGLES_; }
    void Present(unsigned int framebuffer, int width, int height) override;

private:
    Window() = default;
    void RequestQuit();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Engine* engine_ = nullptr;
    bool openGLES_ = false;
    bool fullscreen_ = false;
    bool quitRequested_ = false;
};

}  // namespace platform
