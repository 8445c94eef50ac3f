/*
 * Opens an SDL window with an OpenGL context, reacts to the events that concern the window and
 * shows finished frames in it. Open tries the context kinds in the order WindowSystem gives and
 * keeps the first that works. HandleEvent turns closing into a quit request to the engine and F11
 * into a full screen switch, and its result tells the caller whether the event was consumed.
 * Present copies a framebuffer to the window's own and swaps.
 */
#include "platform/render/Window.h"

#include <cstring>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/WindowSystem.h"
#include "platform/render/gl/GlApi.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void RequestContext(bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own multisampled buffers and copies the result here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, Engine* engine, std::string& error) {
    // The frame loop handles SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!WindowSystem::Start(error)) return nullptr;
    // The destructor frees whatever has been made so far, so the early returns below need no
    // cleanup of their own.
    std::unique_ptr<Window> w(new Window());
    w->engine_ = engine;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Each side falls back on its own: 0 by 900 opens at 1280 by 900.
    const int width = settings.width > 0 ? settings.width : 1280, height = settings.height > 0 ? settings.height : 720;
    // Each kind gets a fresh window, because the attributes also shape the window's pixel format.
    for (const bool es : WindowSystem::ContextKinds()) {
        RequestContext(es);
        w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags);
        // A window that cannot be made ends the attempts; only a refused context moves on to the
        // next kind.
        if (!w->window_) break;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->openGLES_ = es;
            break;
        }
        SDL_DestroyWindow(w->window_);
        // Cleared so that neither the check after the loop nor the destructor uses the destroyed
        // window.
        w->window_ = nullptr;
    }
    if (!w->window_ || !w->context_) {
        error = std::string("cannot open a window with OpenGL 3.3 or OpenGL ES 3.0 (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->fullscreen_ = settings.fullscreen;
    if (settings.vsync && !w->SetVsync(true)) Log::Info("the display does not wait for its refresh; frames may tear");
    return w;
}

// The context goes before the window it was made for. Either may be null when Open gave up early.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem and its OpenGL library stay up until the process ends (see Open).
}

// Acts on the current context, which SDL_GL_CreateContext has just made current when Open calls
// this. SDL returns 0 for success, so plain waiting is tried only after adaptive was refused.
bool Window::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive where offered (a late frame shows at once), otherwise plain.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetFullscreen(bool on) {
    // The flag follows only a successful switch, so after a refusal the next F11 asks for the same
    // mode again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::SetSize(int width, int height) {
    if (width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void Window::GetPosition(int& x, int& y) const { SDL_GetWindowPosition(window_, &x, &y); }

void Window::RequestQuit() {
    // Set even without an engine, so that quitRequested() still reports the closing.
    quitRequested_ = true;
    if (engine_) engine_->Quit();
}

bool Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: RequestQuit(); return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                RequestQuit();
                return true;
            }
            // The renderer reads the drawable size every frame.
            return event.window.event == SDL_WINDOWEVENT_RESIZED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Escape goes on to the game, which steps back a scene or quits.
            if (event.key.keysym.sym != SDLK_F11) return false;
            // Holding the key sends repeated presses, which would otherwise flip the mode back and
            // forth.
            if (event.type == SDL_KEYDOWN && !event.key.repeat) SetFullscreen(!fullscreen_);
            return true;
        }
        default: return false;
    }
}

// Counts drawable pixels, not screen units: a window 1280 units wide on a display of double
// density gives 2560.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// The width and height are those of the given framebuffer's picture, which may differ from the
// window's present size.
void Window::Present(unsigned int framebuffer, int width, int height) {
    if (width <= 0 || height <= 0) {
        // Minimised: no swap waits for the display, so wait about one refresh here instead of spinning.
        SDL_Delay(16);
        return;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so one left on would cut the copied picture.
    glDisable(GL_SCISSOR_TEST);
    // Equal sizes are copied pixel for pixel; otherwise the picture is stretched smoothly, as when
    // 1280 by 720 was drawn and the window is now 1300 by 730.
    glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      w == width && h == height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
