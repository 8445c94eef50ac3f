/*
 * Owns an offscreen framebuffer with a one-channel colour texture and a depth buffer. Ensure must
 * succeed before either bind is useful; it reuses the images while they are large enough and
 * otherwise remakes all three objects. Creating, binding and releasing them need the GL context
 * current.
 */
#include "platform/render/gl/SunSeenTarget.h"

#include <algorithm>

namespace platform::gl {

SunSeenTarget::~SunSeenTarget() { Release(); }

// Skips names that are zero and zeroes the rest, so it also serves a half-made target and repeated
// calls.
void SunSeenTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = texture_ = depthBuffer_ = 0;
    width_ = height_ = 0;
}

bool SunSeenTarget::Ensure(int width, int height, std::string& error) {
    if (framebuffer_ && width <= width_ && height <= height_) return true;
    // Each side grows separately: 800 by 600 followed by a request for 600 by 900 gives 800 by
    // 900. This must come before Release, which zeroes the old size.
    width = std::max(width, width_);
    height = std::max(height, height_);
    Release();
    // Clears earlier errors, so the out-of-memory test below answers for these allocations.
    while (glGetError() != GL_NO_ERROR) {}
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || glGetError() == GL_OUT_OF_MEMORY) {
        error = "the graphics driver refused a " + std::to_string(width) + " by " + std::to_string(height) +
                " image of the sun's visibility";
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void SunSeenTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void SunSeenTarget::BindTexture(GLint unit) const {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform::gl
