#pragma once

#include <cstdint>

#include "platform/scene/EngineSystem.h"

namespace platform {

class Camera;
class Engine;
class RenderTexture;

// What the parts of this module that know no graphics API ask of the renderer: the screen's size, a
// camera drawn now, pixels read back. The renderer is the one implementation; without it (headless)
// the screen is 0 by 0 and nothing is drawn.
class RenderBackend : public EngineSystem {
public:
    // The backend of the engine whose frame is running; nullptr without one.
    static RenderBackend* Current();

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual void RenderCamera(Camera& camera) = 0;
    // Copies a rectangle of pixels as 8-bit red, green, blue, rows from the bottom, rowBytes apart, from
    // the texture or (nullptr) the last image drawn to the screen. False, with nothing written, when the
    // rectangle is not wholly inside the source or the source was never drawn.
    virtual bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height, std::uint8_t* rgb,
                            int rowBytes) = 0;
};

}  // namespace platform
