#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Vector2.h"

namespace platform {

// An 8-bit coverage image (a baked font, an icon) that screen quads sample; the renderer uploads it again
// whenever its version changes.
struct ScreenTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height bytes, row 0 at the bottom
    std::uint32_t version = 0;
};

// One rectangle in screen pixels (origin bottom-left, y up), drawn in list order over the 3D image.
// Untextured quads (texture -1) are filled with colour, their corners rounded by cornerRadius pixels;
// textured quads multiply colour by the texture's coverage between uvMin and uvMax.
struct ScreenQuad {
    Vector2 min{};
    Vector2 max{};
    Vector2 uvMin{};
    Vector2 uvMax{1.0f, 1.0f};
    Color32 color{255, 255, 255, 255};
    float cornerRadius = 0.0f;
    int texture = -1;
};

// What the user interface draws this frame: rebuilt each frame into storage reserved once, so filling it
// allocates nothing after the first frames; textures stay until replaced.
class ScreenDrawList {
public:
    void Clear() { quads_.clear(); }
    void Reserve(std::size_t quads) { quads_.reserve(quads); }
    void Add(const ScreenQuad& quad) { quads_.push_back(quad); }
    const std::vector<ScreenQuad>& quads() const { return quads_; }

    // A new texture's index, for ScreenQuad::texture.
    int AddTexture(ScreenTexture texture) {
        textures_.push_back(std::move(texture));
        return int(textures_.size()) - 1;
    }
    ScreenTexture& texture(int index) { return textures_[std::size_t(index)]; }
    const std::vector<ScreenTexture>& textures() const { return textures_; }

private:
    std::vector<ScreenQuad> quads_;
    std::vector<ScreenTexture> textures_;
};

}  // namespace platform
