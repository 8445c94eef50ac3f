/*
 * Keeps a picture as tightly packed RGB bytes, fills it from the render backend and encodes it as
 * PNG. ReadPixels checks its rectangles, then lets the backend write straight into the pixel
 * storage. EncodeToPNG flips the rows in a copy, so the picture keeps its bottom-up order.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"

namespace platform {

namespace {

constexpr int kMaxSide = 16384;

// The range test comes first because lround has no defined result for NaN or values too big.
// Halves round away from zero: 2.5 gives 3.
bool WholePixels(float v, int& out) {
    if (!std::isfinite(v) || std::fabs(v) > float(kMaxSide)) return false;
    out = int(std::lround(v));
    return true;
}

void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

// Sides are clamped before the byte count is worked out from them, which relies on width_ and
// height_ being declared before pixels_.
Texture2D::Texture2D(int width, int height)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)),
      pixels_(std::size_t(width_) * std::size_t(height_) * 3, 0) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 255};
    // Three bytes per pixel: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 =
    // 27.
    const std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 3];
    return {p[0], p[1], p[2], 255};
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 3];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
}

bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!WholePixels(source.x, x) || !WholePixels(source.y, y) || !WholePixels(source.width, w) ||
        !WholePixels(source.height, h))
        return false;
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0 || destX + w > width_ || destY + h > height_) return false;
    RenderBackend* backend = RenderBackend::Current();
    if (!backend) return false;
    // The fit test above also rules out an empty picture, so this index exists. The full row width
    // is passed as the stride, leaving pixels beside the rectangle untouched.
    std::uint8_t* first = &pixels_[(std::size_t(destY) * std::size_t(width_) + std::size_t(destX)) * 3];
    return backend->ReadPixels(RenderTexture::active(), x, y, w, h, first, width_ * 3);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> png;
    if (width_ == 0 || height_ == 0) return png;
    // PNG rows run from the top.
    std::vector<std::uint8_t> topDown(pixels_.size());
    const std::size_t row = std::size_t(width_) * 3;
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels_[std::size_t(height_ - 1 - y) * row], row, &topDown[std::size_t(y) * row]);
    // A failed encode may leave partial bytes, so they are dropped and the caller gets an empty
    // result.
    if (!stbi_write_png_to_func(AppendBytes, &png, width_, height_, 3, topDown.data(), int(row))) png.clear();
    return png;
}

}  // namespace platform
