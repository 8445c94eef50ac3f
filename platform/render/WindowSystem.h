#pragma once

#include <span>
#include <string>

namespace platform {

// What differs between the desktop's window systems and the browser's canvas when a window opens:
// which video driver starts, and which kinds of OpenGL context are worth asking for.
namespace WindowSystem {

// Starts SDL's video on a driver that shows something; false with a one-line reason.
bool Start(std::string& error);
// The contexts to try, in order: false asks for desktop OpenGL 3.3, true for OpenGL ES 3.0.
std::span<const bool> ContextKinds();

}  // namespace WindowSystem

}  // namespace platform
