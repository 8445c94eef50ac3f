/*
 * Turns lists of screen quads into triangles and blends them into the bound framebuffer. Draw
 * walks the lists in order, gets each textured quad's GL texture from TextureFor, has AddQuad
 * append vertices to vertices_, and calls Flush when the texture changes or the batch is full, so
 * later quads cover earlier ones. Build must have succeeded, with the GL context current, before
 * Draw is called.
 */
#include "platform/render/gl/ScreenLayerPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/ScreenDrawList.h"
#include "platform/render/gl/ShaderSources.h"

namespace platform::gl {

namespace {
// A full batch is 1024 quads, or 6144 vertices. Build reserves that many and Draw flushes on
// reaching it, so vertices_ never has to reallocate.
constexpr std::size_t kReserveQuads = 1024;
constexpr GLuint kNoTexture = 0;

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

bool ScreenLayerPass::Build(bool es, std::string& error) {
    if (!program_.Build("screen", {shaders::kScreenVertex}, {shaders::kScreenFragment}, es, error)) return false;
    screenSize_ = program_.Uniform("uScreenSize");
    textured_ = program_.Uniform("uTextured");
    coverage_ = program_.Uniform("uCoverage");
    vertices_.reserve(kReserveQuads * 6);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Must be bound before the glVertexAttribPointer calls, as each stores the current buffer in
    // the vertex array. Flush may refill buffer_ but must not replace its name.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = GLsizei(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(2);
    // Reads halfWidth, halfHeight and radius as one vec3, so these members of Vertex must stay
    // adjacent and in this order.
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, halfWidth)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

ScreenLayerPass::~ScreenLayerPass() {
    for (const Texture& t : textures_) glDeleteTextures(1, &t.id);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Textures are matched by the list's address, so entries left behind could be taken for those of a
// new list allocated at the same place.
void ScreenLayerPass::Forget(const ScreenDrawList* list) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->list != list) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->id);
        it = textures_.erase(it);
    }
}

GLuint ScreenLayerPass::TextureFor(const ScreenDrawList& list, int index) {
    if (index < 0 || index >= int(list.textures().size())) return kNoTexture;
    const ScreenTexture& source = list.textures()[std::size_t(index)];
    // A coverage array that does not match its size is not sent (it would be read past its end).
    if (source.width <= 0 || source.height <= 0 ||
        source.coverage.size() != std::size_t(source.width) * std::size_t(source.height))
        return kNoTexture;
    auto it = std::find_if(textures_.begin(), textures_.end(),
                           [&](const Texture& t) { return t.list == &list && t.index == index; });
    if (it == textures_.end()) {
        Texture t;
        t.list = &list;
        t.index = index;
        glGenTextures(1, &t.id);
        textures_.push_back(t);
        it = textures_.end() - 1;
        it->version = source.version + 1;  // differs: sent below
    }
    if (it->version != source.version || it->width != source.width || it->height != source.height) {
        glBindTexture(GL_TEXTURE_2D, it->id);
        // Rows are packed bytes: with the default alignment of 4, a texture 5 wide would be read
        // as 8 bytes a row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, source.width, source.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     source.coverage.data());
        // The default minifying filter needs mipmaps, and none are made here, so without this the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        it->version = source.version;
        it->width = source.width;
        it->height = source.height;
    }
    return it->id;
}

void ScreenLayerPass::AddQuad(const ScreenQuad& q) {
    const float x0 = Finite(std::min(q.min.x, q.max.x)), x1 = Finite(std::max(q.min.x, q.max.x));
    const float y0 = Finite(std::min(q.min.y, q.max.y)), y1 = Finite(std::max(q.min.y, q.max.y));
    const float hw = 0.5f * (x1 - x0), hh = 0.5f * (y1 - y0);
    // The corners were put in order above, so a negative size means Finite replaced a coordinate:
    // x from 10 to infinity becomes 10 to 0, a half width of -5, and the quad is dropped.
    if (hw <= 0.0f || hh <= 0.0f) return;
    // A 40 by 20 quad asking for a radius of 50 gets 10, which rounds its short ends into half
    // circles.
    const float r = std::clamp(Finite(q.cornerRadius), 0.0f, std::min(hw, hh));
    // Half a pixel more on each side, so that the smoothed edge is not cut.
    const float pad = 0.5f;
    // The shape keeps its true size while the triangles grow: a quad 10 wide has lx from -5.5 to
    // 5.5 but hw stays 5.
    const auto corner = [&](float sx, float sy, float u, float v) {
        const float lx = sx * (hw + pad), ly = sy * (hh + pad);
        return Vertex{x0 + hw + lx, y0 + hh + ly, lx, ly, hw, hh, r, u, v, q.color};
    };
    const Vertex a = corner(-1, -1, q.uvMin.x, q.uvMin.y), b = corner(1, -1, q.uvMax.x, q.uvMin.y);
    const Vertex c = corner(1, 1, q.uvMax.x, q.uvMax.y), d = corner(-1, 1, q.uvMin.x, q.uvMax.y);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void ScreenLayerPass::Flush(GLuint texture) {
    if (vertices_.empty()) return;
    glUniform1f(textured_, texture != kNoTexture ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    bufferBytes_ = std::max(bufferBytes_, vertices_.capacity() * sizeof(Vertex));
    // Asking for storage anew with no data lets the driver hand out a fresh block instead of
    // waiting for earlier draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

void ScreenLayerPass::Draw(const std::vector<const ScreenDrawList*>& lists, int width, int height) {
    if (lists.empty() || width <= 0 || height <= 0) return;
    program_.Use();
    glUniform2f(screenSize_, float(width), float(height));
    glUniform1i(coverage_, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 leaves 0.75, where the
    // colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLuint current = kNoTexture;
    for (const ScreenDrawList* list : lists) {
        for (const ScreenQuad& q : list->quads()) {
            const GLuint texture = q.texture < 0 ? kNoTexture : TextureFor(*list, q.texture);
            // A quad whose texture cannot be had is not drawn as a plain block.
            if (q.texture >= 0 && texture == kNoTexture) continue;
            // In batches of the reserved size, so that a list of any length needs no more memory.
            if (texture != current || vertices_.size() >= kReserveQuads * 6) {
                // The waiting vertices belong to the old texture, so they are drawn before current
                // changes. With none waiting, Flush does nothing.
                Flush(current);
                current = texture;
            }
            AddQuad(q);
        }
    }
    Flush(current);
    glDisable(GL_BLEND);
}

}  // namespace platform::gl
