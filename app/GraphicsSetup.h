#pragma once

#include <string>

#include "app/RunOptions.h"

namespace platform {
class Engine;
}

// What a run draws into: a window unless headless, an offscreen picture for a headless screenshot,
// nothing otherwise (no graphics library is touched then). The picture is --screen-size pixels, or
// 1280x720; the user interface's draw list is shown over the 3D image, and the window takes its events
// from the input's event pump first.
namespace GraphicsSetup {

// Opens the window or the offscreen picture and adds the renderer, before any other device is opened,
// so that a run that cannot have them is refused first. False, with a one-line reason, when they
// cannot be had.
bool Open(const RunOptions& options, platform::Engine& engine, std::string& error);
// Once the input and user-interface systems are there: the window's events, the screen layer and the
// developer overlay (F1; shown from the first frame when showOverlay).
void Connect(platform::Engine& engine, bool showOverlay = false);

}  // namespace GraphicsSetup
