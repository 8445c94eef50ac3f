#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"

#include "platform/core/Color32.h"
#include "platform/render/gl/Program.h"

namespace platform {
class ScreenDrawList;
struct ScreenQuad;
struct ScreenTexture;
}  // namespace platform

namespace platform::gl {

// Draws screen draw lists over the finished 3D image, in list order: rounded rectangles and quads
// coloured by a coverage texture (baked text, icons). Textures are sent again when their version changes.
class ScreenLayerPass {
public:
    bool Build(bool es, std::string& error);
    ~ScreenLayerPass();

    // Into the framebuffer bound now, of this size.
    void Draw(const std::vector<const ScreenDrawList*>& lists, int width, int height);
    // Drops the textures of a list that is no longer drawn.
    void Forget(const ScreenDrawList* list);

private:
    struct Vertex {
        float x, y;
        float localX, localY;
        float halfWidth, halfHeight, radius;
        float u, v;
        Color32 color;
    };
    struct Texture {
        const ScreenDrawList* list = nullptr;
        int index = -1;
        std::uint32_t version = 0;
        int width = 0, height = 0;
        GLuint id = 0;
    };
    void AddQuad(const ScreenQuad& q);
    GLuint TextureFor(const ScreenDrawList& list, int index);
    void Flush(GLuint texture);

    Program program_;
    GLint screenSize_ = -1, textured_ = -1, coverage_ = -1;
    GLuint vao_ = 0, buffer_ = 0;
    std::size_t bufferBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Texture> textures_;
};

}  // namespace platform::gl
