#pragma once

#include <functional>

union SDL_Event;

namespace platform {
class Engine;
class Renderer;
class Window;
}  // namespace platform

// The developer overlay of a window (F1), where the build has one.
namespace OverlaySetup {

// True when the overlay consumed the event.
using EventFilter = std::function<bool(const SDL_Event&)>;

// Adds the overlay (shown from the first frame when show) and gives the filter that lets it see the
// window's events first; an empty filter where there is none.
EventFilter Add(platform::Engine& engine, platform::Window& window, platform::Renderer& renderer, bool show);

}  // namespace OverlaySetup
