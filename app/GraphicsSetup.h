#pragma once

#include <string>

#include "app/RunOptions.h"

namespace platform {
class Engine;
}

// What a run draws into: a window (with its event pump and renderer) unless headless, an offscreen
// picture for a headless screenshot, nothing otherwise (no graphics library is touched then).
namespace GraphicsSetup {

// False, with a one-line reason, when the window or the offscreen picture cannot be had.
bool Add(const RunOptions& options, platform::Engine& engine, std::string& error);

}  // namespace GraphicsSetup
