#pragma once

#include <cstdint>
#include <string>

#include "platform/render/gl/GlApi.h"

namespace platform::gl {

// An image to draw into: a multisampled colour and depth buffer that cameras draw into, resolved into a
// plain colour texture that screen overlays draw over and that pixels are read from.
class FrameTarget {
public:
    // Graphics memory one image may take, all its buffers together: far beyond any screen at full
    // multisampling, and a bound on what a requested size can make the driver allocate.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t(1) << 30;
    // What an image of that size takes: each sample's colour and depth, and the resolved colour.
    static std::uint64_t Bytes(int width, int height, int samples, bool depth);

    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)makes the buffers when the size or sample count differ; samples 0 or 1 draws without
    // multisampling. False (with error) if the driver refuses the buffers or they would take more than
    // kMaxBytes.
    bool Ensure(int width, int height, int samples, bool depth, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool ready() const { return resolveFbo_ != 0; }

    void BindForDrawing() const;
    // Multisampled buffer to the resolved texture.
    void Resolve() const;
    void BindResolved() const;
    GLuint resolvedFramebuffer() const { return resolveFbo_; }
    // Whether it was ever resolved, so that its pixels mean something.
    bool hasImage() const { return resolved_; }
    // RGBA rows from the bottom into out (width * height * 4 bytes).
    void ReadResolved(int x, int y, int width, int height, std::uint8_t* out) const;
    // Forgets the buffers without deleting them (their context is gone).
    void Abandon();

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool depth_ = true;
    GLuint drawFbo_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint resolveFbo_ = 0;
    GLuint resolveTexture_ = 0;
    mutable bool resolved_ = false;
};

}  // namespace platform::gl
