#pragma once

namespace platform {

// Something drawn with the renderer's graphics context over the whole finished picture (the 3D image
// and the screen layers): a developer tool. Its drawing must leave the context's state as it found it.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    // Into the framebuffer bound now, of this size in pixels.
    virtual void DrawOverlay(int width, int height) = 0;
};

}  // namespace platform
