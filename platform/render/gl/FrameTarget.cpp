/*
 * Keeps an offscreen image in two forms: renderbuffers that are drawn into, multisampled if asked,
 * and a plain texture that receives the finished colours. Ensure must succeed first; then
 * BindForDrawing, the drawing and Resolve follow in that order, after which BindResolved and
 * ReadResolved work on the texture's side. Ensure keeps the buffers while the request stays the
 * same and rebuilds them when it changes. The calls need a current OpenGL context, except Abandon
 * and Bytes, which make no OpenGL calls.
 */
#include "platform/render/gl/FrameTarget.h"

#include <algorithm>

namespace platform::gl {

FrameTarget::~FrameTarget() { Release(); }

// Zero handles are skipped, so this also cleans up a half-built target and may run twice.
void FrameTarget::Release() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
    Abandon();
}

// Forgets the handles without deleting them. With the size at 0, Ensure cannot mistake the empty
// target for one that fits a real size.
void FrameTarget::Abandon() {
    drawFbo_ = resolveFbo_ = colorBuffer_ = depthBuffer_ = resolveTexture_ = 0;
    width_ = height_ = 0;
    resolved_ = false;
}

// Counts 4 bytes of colour and 4 of depth per sample, plus 4 per pixel for the texture. 1920 by
// 1080 with 4 samples and depth needs 2073600 * (4 * 8 + 4) = 74649600 bytes, about 71 MiB. The
// 64-bit arithmetic keeps large sizes from wrapping.
std::uint64_t FrameTarget::Bytes(int width, int height, int samples, bool depth) {
    const std::uint64_t pixels = std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0));
    return pixels * (std::uint64_t(std::max(samples, 1)) * (depth ? 8 : 4) + 4);
}

// On false the target is left empty, even if it held a good image before; error is written only
// then.
bool FrameTarget::Ensure(int width, int height, int samples, bool depth, std::string& error) {
    // One sample means the same as none, so asking for 0 and then 1 does not rebuild the buffers.
    if (samples < 2) samples = 0;
    if (ready() && width == width_ && height == height_ && samples == samples_ && depth == depth_) return true;
    // Freed before the new buffers are made, so the two sets never take up memory together.
    Release();
    if (width <= 0 || height <= 0) {
        error = "an image of no size";
        return false;
    }
    GLint maxSide = 0, maxTexture = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // The same size goes to the renderbuffers and the texture, so the smaller limit decides.
    maxSide = std::min(maxSide, maxTexture);
    if (width > maxSide || height > maxSide) {
        error = "an image of " + std::to_string(width) + " by " + std::to_string(height) +
                " pixels is larger than the graphics driver's " + std::to_string(maxSide);
        return false;
    }
    if (const std::uint64_t bytes = Bytes(width, height, samples, depth); bytes > kMaxBytes) {
        error = "an image of " + std::to_string(width) + " by " + std::to_string(height) + " pixels" +
                (samples > 1 ? " at " + std::to_string(samples) + " samples" : std::string()) + " needs " +
                std::to_string(bytes >> 20) + " MiB of graphics memory; at most " + std::to_string(kMaxBytes >> 20) +
                " MiB";
        return false;
    }
    // Clears errors left by earlier calls, which the out-of-memory check below would otherwise
    // take for its own.
    while (glGetError() != GL_NO_ERROR) {}
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    // Without depth the handle stays 0, which Release skips.
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenTextures(1, &resolveTexture_);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 made, the texture could not
    // be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture_, 0);
    const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Out of memory shows only as an error, the buffers may still count as complete.
    const bool outOfMemory = glGetError() == GL_OUT_OF_MEMORY;
    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE || outOfMemory) {
        error = "the graphics driver refused an image of " + std::to_string(width) + " by " + std::to_string(height) +
                " pixels";
        // Deletes whatever was created before the refusal.
        Release();
        return false;
    }
    // Recorded only after success, since the early return at the top compares against these
    // values.
    width_ = width;
    height_ = height;
    samples_ = samples;
    depth_ = depth;
    return true;
}

void FrameTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    // The viewport is not part of a framebuffer, so it has to be set with each binding.
    glViewport(0, 0, width_, height_);
}

// The blit merges the samples of each pixel into one colour. Both rectangles are the same size, as
// a multisampled source requires, and depth is not copied.
void FrameTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resolved_ = true;
}

// Drawing here goes over the resolved picture with no multisampling and no depth buffer; the next
// Resolve overwrites it.
void FrameTarget::BindResolved() const {
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glViewport(0, 0, width_, height_);
}

// Writes 4 bytes per pixel, bottom row first, so out must hold width * height * 4 bytes: 200 for
// 10 by 5. The pack alignment stays at 1 afterwards.
void FrameTarget::ReadResolved(int x, int y, int width, int height, std::uint8_t* out) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace platform::gl
