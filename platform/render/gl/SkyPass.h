#pragma once

#include <string>

#include "platform/render/gl/GlApi.h"

#include "platform/render/gl/Program.h"

namespace platform::gl {

struct SceneView;

// The sky gradient behind everything: pale at the horizon, deeper overhead, toward the ground colour
// below.
class SkyPass {
public:
    // On a rasteriser that shades on the CPU with the cheap encoding for the screen.
    bool Build(bool es, bool software, std::string& error);
    ~SkyPass();
    void Draw(const SceneView& view);

private:
    Program program_;
    GLint inverse_ = -1, top_ = -1, horizon_ = -1, ground_ = -1;
    GLuint vao_ = 0;
};

}  // namespace platform::gl
