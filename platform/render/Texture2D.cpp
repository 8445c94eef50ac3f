/*
 * Holds an RGB picture in one tightly packed byte array, bottom row first, and turns it into a
 * PNG. ReadPixels checks a rectangle and lets the current render backend write straight into that
 * array. Both PNG methods run the same Encode routine and differ only in the PngSink they pass,
 * one appending to a vector and the other writing to a file. A failed write is remembered in the
 * sink, which stops the encoding and makes the result false or empty.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <png.h>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"

namespace platform {

namespace {

// With both sides at the limit the pixels take 16384 * 16384 * 3 = 805306368 bytes, which still
// fits an int.
constexpr int kMaxSide = 16384;

// Refuses NaN, infinities and sizes beyond the limit before rounding, so the conversion to int
// cannot overflow. Halves round away from zero: 10.5 gives 11 and -2.5 gives -3.
bool WholePixels(float v, int& out) {
    if (!std::isfinite(v) || std::fabs(v) > float(kMaxSide)) return false;
    out = int(std::lround(v));
    return true;
}

// Where the encoder's bytes go; failed once any write fails.
struct PngSink {
    bool (*write)(void* context, const std::uint8_t* data, std::size_t size);
    void* context;
    bool failed = false;
};

// After the first failure later bytes are dropped, and libpng is not told; Encode sees the flag
// between rows.
void SinkWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (!sink->failed && !sink->write(sink->context, data, size)) sink->failed = true;
}
// Given explicitly because libpng's default flush would treat the sink pointer as a FILE.
void SinkFlush(png_structp) {}
// libpng requires that an error handler does not return; the jump lands at the setjmp in Encode
// with the value 1.
[[noreturn]] void EncoderFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void EncoderWarned(png_structp, png_const_charp) {}

// Row by row, each read in place from the bottom-up picture: the encoder holds a few rows and its
// compressor's window, never a second picture. Only plain values live here, as the encoder reports
// errors by a long jump.
bool Encode(const std::uint8_t* pixels, int width, int height, PngSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, EncoderFailed, EncoderWarned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error raised by a libpng call further down resumes here with a nonzero value, so both
    // structs are freed in this one place.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, SinkWrite, SinkFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t row = std::size_t(width) * 3;
    // PNG stores the top row first, so a picture 720 high starts with y = 719 and ends with y = 0.
    for (int y = height - 1; y >= 0 && !sink.failed; --y) png_write_row(png, pixels + std::size_t(y) * row);
    if (!sink.failed) png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Checked once more because png_write_end also writes through the sink.
    return !sink.failed;
}

}  // namespace

// The members are initialised in declaration order, so the array is sized from the clamped sides:
// -5 by 10 becomes 0 by 10 with no bytes.
Texture2D::Texture2D(int width, int height)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)),
      pixels_(std::size_t(width_) * std::size_t(height_) * 3, 0) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 255};
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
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
    // Must come before the address below is formed: it also rules out an empty picture, where
    // there is no element to point at.
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0 || destX + w > width_ || destY + h > height_) return false;
    RenderBackend* backend = RenderBackend::Current();
    if (!backend) return false;
    std::uint8_t* first = &pixels_[(std::size_t(destY) * std::size_t(width_) + std::size_t(destX)) * 3];
    // The stride is that of the whole picture, so each row read lands under the right column even
    // when w is smaller than width_.
    return backend->ReadPixels(RenderTexture::active(), x, y, w, h, first, width_ * 3);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> png;
    if (width_ == 0 || height_ == 0) return png;
    PngSink sink{[](void* context, const std::uint8_t* data, std::size_t size) {
                     // Nothing may be thrown through the encoder's C frames.
                     try {
                         auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
                         out.insert(out.end(), data, data + size);
                         return true;
                     } catch (const std::bad_alloc&) {
                         return false;
                     }
                 },
                 &png};
    // Bytes gathered before a failure are thrown away, so the caller gets a whole PNG or nothing.
    if (!Encode(pixels_.data(), width_, height_, sink)) png.clear();
    return png;
}

// The file stays open and is not flushed here. After a failure part way it may already hold the
// beginning of a PNG.
bool Texture2D::WritePNG(std::FILE* file) const {
    if (width_ == 0 || height_ == 0) return false;
    PngSink sink{[](void* context, const std::uint8_t* data, std::size_t size) {
                     return std::fwrite(data, 1, size, static_cast<std::FILE*>(context)) == size;
                 },
                 file};
    return Encode(pixels_.data(), width_, height_, sink);
}

}  // namespace platform
