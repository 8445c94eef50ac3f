#pragma once

// The size in pixels of what the game draws into (the window's drawable area, or the offscreen image);
// 0 by 0 without a renderer.
namespace platform::Screen {

int width();
int height();

}  // namespace platform::Screen
