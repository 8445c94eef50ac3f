#pragma once

#include <memory>

namespace platform {

// An image a camera draws into instead of the screen, with a depth buffer of depth bits (0, 16 or 24;
// others count as 24). The renderer makes its graphics memory when a camera first draws into it; the
// memory goes with the texture or with Release.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    // Whether a camera has drawn into it since it was made or released.
    bool isCreated() const { return static_cast<bool>(gpu_); }
    void Release() { gpu_.reset(); }

    // The target that reads of pixels come from; nullptr is the screen.
    static RenderTexture* active();
    static void setActive(RenderTexture* texture);

    // The renderer's handle of its graphics memory.
    const std::shared_ptr<void>& gpu() const { return gpu_; }
    void setGpu(std::shared_ptr<void> gpu) { gpu_ = std::move(gpu); }

private:
    int width_;
    int height_;
    int depth_;
    std::shared_ptr<void> gpu_;
};

}  // namespace platform
