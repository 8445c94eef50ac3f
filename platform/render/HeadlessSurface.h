#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderSurface.h"

namespace platform {

// An OpenGL context without any window or display (EGL on the surfaceless platform), for rendering
// frames of a fixed size that are only read back: screenshots of headless runs, tests, benchmarks.
class HeadlessSurface final : public RenderSurface {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // nullptr, with a one-line reason, when no offscreen context can be had. Desktop OpenGL 3.3 first,
    // else OpenGL ES 3.0; onlyES asks for ES alone (what a phone offers).
    static std::unique_ptr<HeadlessSurface> Open(int width, int height, std::string& error, bool onlyES = false);
    ~HeadlessSurface() override;
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool openGLES() const override { return openGLES_; }
    void Present(unsigned int, int, int) override {}

private:
    HeadlessSurface() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool openGLES_ = false;
};

}  // namespace platform
