#pragma once

namespace platform {

// Where the renderer's frames go: a window on the screen, or an offscreen context whose frames stay in
// the renderer's own image. It owns the graphics context, which is current while it lives.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;

    // Pixels drawn into each frame (the window's drawable area, or the fixed offscreen size).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The context speaks OpenGL ES 3.0 rather than desktop OpenGL 3.3 (the shader version line).
    virtual bool openGLES() const = 0;
    // Shows the finished frame, held by the framebuffer with that id (a window copies it to its back
    // buffer and swaps; offscreen there is nothing to show). A size of 0 says there was nothing to draw.
    virtual void Present(unsigned int framebuffer, int width, int height) = 0;
};

}  // namespace platform
