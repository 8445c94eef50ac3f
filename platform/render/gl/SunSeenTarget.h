#pragma once

#include <string>

#include "platform/render/gl/GlApi.h"

namespace platform::gl {

// The sun's visibility once a pixel (one byte each) with a depth buffer of its own, for a rasteriser
// that would otherwise filter the shadow map for every sample. It only grows, so that cameras of
// different sizes in one frame share it without remaking it; each reads the corner it drew.
class SunSeenTarget {
public:
    SunSeenTarget() = default;
    ~SunSeenTarget();
    SunSeenTarget(const SunSeenTarget&) = delete;
    SunSeenTarget& operator=(const SunSeenTarget&) = delete;

    // At least width by height pixels; false (with error) if the driver refuses them.
    bool Ensure(int width, int height, std::string& error);
    void BindForDrawing() const;
    void BindTexture(GLint unit) const;

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depthBuffer_ = 0;
};

}  // namespace platform::gl
