#include "app/OverlaySetup.h"
#include "platform/core/Log.h"

namespace OverlaySetup {

// The overlay is a desktop tool (its library draws with desktop OpenGL); a page plays without it.
EventFilter Add(platform::Engine&, platform::Window&, platform::Renderer&, bool show) {
    if (show) platform::Log::Info("the developer overlay is not part of the browser build");
    return {};
}

}  // namespace OverlaySetup
