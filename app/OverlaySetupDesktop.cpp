/*
 * Creates the overlay, hands it to the engine as a system and returns a filter that passes window
 * events to it.
 */
#include <memory>
#include <string>

#include "app/OverlaySetup.h"
#include "platform/core/Log.h"
#include "platform/devtools/DevOverlay.h"
#include "platform/scene/Engine.h"

namespace OverlaySetup {

EventFilter Add(platform::Engine& engine, platform::Window& window, platform::Renderer& renderer, bool show) {
    // A window that cannot draw it runs without, after one line.
    std::string error;
    std::unique_ptr<platform::DevOverlay> overlay = platform::DevOverlay::Create(window, renderer, error);
    if (!overlay) {
        platform::Log::InfoF("%s", error.c_str());
        return {};
    }
    overlay->setVisible(show);
    // The engine takes ownership, so the filter keeps a plain pointer and must not be called once
    // the engine is gone.
    platform::DevOverlay* added = &engine.AddSystem(std::move(overlay));
    return [added](const SDL_Event& event) { return added->HandleEvent(event); };
}

}  // namespace OverlaySetup
