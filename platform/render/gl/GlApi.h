#pragma once

// The OpenGL entry points: through the loader on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
