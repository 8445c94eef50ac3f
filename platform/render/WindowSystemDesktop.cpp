#include <cstdlib>

#include <SDL.h>

#include "platform/render/WindowSystem.h"

namespace platform::WindowSystem {

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The window systems to try: the ones the environment names a display of. SDL would otherwise fall
// back to its invisible offscreen driver, and a window nobody sees is no window. Empty: none.
const char* DisplayDrivers() {
    if (Set("WAYLAND_DISPLAY")) return Set("DISPLAY") ? "wayland,x11" : "wayland";
    return Set("DISPLAY") ? "x11" : "";
}

constexpr bool kKinds[] = {false, true};

}  // namespace

bool Start(std::string& error) {
    // A driver asked for by name (SDL_VIDEODRIVER) is taken as asked.
    if (!Set("SDL_VIDEODRIVER")) {
        const char* drivers = DisplayDrivers();
        if (!*drivers) {
            error = "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: no display (") + SDL_GetError() + "); use --headless";
        return false;
    }
    // Loaded once for the process and kept, with the video subsystem: libepoxy holds function pointers
    // into the OpenGL library, which SDL would otherwise unload with the last window.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLoaded) {
        error = std::string("cannot open a window: no OpenGL library (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

std::span<const bool> ContextKinds() { return kKinds; }

}  // namespace platform::WindowSystem
