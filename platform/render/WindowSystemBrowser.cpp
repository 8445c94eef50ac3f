#include <SDL.h>

#include "platform/render/WindowSystem.h"

namespace platform::WindowSystem {

namespace {
// WebGL 2 is OpenGL ES 3.0; there is nothing else to ask for.
constexpr bool kKinds[] = {true};
}  // namespace

bool Start(std::string& error) {
    // The page's canvas is the window; the browser presents it after each animation frame.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot draw into the page (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

std::span<const bool> ContextKinds() { return kKinds; }

}  // namespace platform::WindowSystem
