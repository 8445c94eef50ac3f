/*
 * Drains the SDL queue once per frame, passing events to the window in order.
 */
#include "platform/render/WindowEventPump.h"

#include <SDL.h>

#include "platform/render/Window.h"

namespace platform {

void WindowEventPump::OnFrameStart(Engine&) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) window_.HandleEvent(event);
}

}  // namespace platform
