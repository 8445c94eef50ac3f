#pragma once

#include <string>

namespace platform {

// How the game's window opens.
struct WindowSettings {
    std::string title = "Pelmora";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Wait for the display's refresh before showing a frame, so that frames never tear.
    bool vsync = true;
};

}  // namespace platform
