/*
 * Loads a TrueType file and bakes a fixed set of characters into one coverage atlas, with their
 * metrics in pixels at the bake height. Load reads the bytes, and Bake tries growing atlas sizes
 * through PackInto until one holds every character. Lookups answer from the baked table, while
 * kerning still asks the font itself, so the file's bytes must stay in memory as long as the font
 * is in use.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace platform {

namespace {
// Far above any real font; a bigger file is not read at all. Below the smallest, not even the font's
// header fits.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;
constexpr std::uintmax_t kMinFontBytes = 12;
constexpr int kMaxAtlasSide = 4096;
// Two samples per pixel each way keep small text sharp when the glyphs are drawn scaled down.
constexpr unsigned kOversample = 2;

struct Range {
    char32_t first;
    int count;
};
// Printable ASCII, then the printable half of Latin-1.
constexpr Range kRanges[] = {{32, 95}, {160, 96}};
}  // namespace

// Defined here, which keeps the stb_truetype type inside this source file.
struct Font::Info {
    stbtt_fontinfo font{};
};

Font::Font() = default;
// Defaulted here, where Info is complete, because the owning pointer must be able to delete it.
Font::~Font() = default;

void Font::Clear() {
    file_.clear();
    // The font info points into the bytes of file_, so the two are dropped together.
    info_.reset();
    glyphs_ = {};
    atlas_ = ScreenTexture{};
    scale_ = ascent_ = descent_ = lineGap_ = 0.0f;
    loaded_ = false;
}

bool Font::Load(const std::filesystem::path& path, float bakeHeight, std::string& error) {
    Clear();
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    // The error is tested first, as file_size returns a huge value when it fails.
    if (ec || bytes < kMinFontBytes || bytes > kMaxFontBytes) {
        error = path.string() + (ec ? ": no such font file" : ": not a usable font file (size)");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot read the font file";
        return false;
    }
    // Zero, a negative height and NaN all fail the comparison and take the default.
    bakeHeight_ = bakeHeight > 0.0f ? bakeHeight : kDefaultBakeHeight;
    if (!Bake(error)) {
        error = path.string() + ": " + error;
        // Bake may have filled the font info and metrics before failing; none of that may remain.
        Clear();
        return false;
    }
    loaded_ = true;
    return true;
}

bool Font::Bake(std::string& error) {
    info_ = std::make_unique<Info>();
    // Index 0 picks the first font where the file is a collection; a negative offset means there
    // is none.
    const int offset = stbtt_GetFontOffsetForIndex(file_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info_->font, file_.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    // Converts font units to pixels so that ascent minus descent spans the bake height: with 1500
    // and -500 at height 32 the scale is 0.016, giving 24 and -8.
    scale_ = stbtt_ScaleForPixelHeight(&info_->font, bakeHeight_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    ascent_ = float(ascent) * scale_;
    descent_ = float(descent) * scale_;
    lineGap_ = float(gap) * scale_;
    std::vector<std::uint8_t> pixels;
    // Square, then twice as high, until the characters fit.
    for (int width = 512, height = 512; height <= kMaxAtlasSide; width == height ? height *= 2 : width *= 2) {
        // A failed try moves on from 512x512 to 512x1024, then 1024x1024, and so on up to
        // 4096x4096.
        if (!PackInto(width, height, pixels)) continue;
        atlas_.width = width;
        atlas_.height = height;
        atlas_.coverage.resize(pixels.size());
        // The atlas keeps its bottom row first, as the screen does.
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels.begin() + std::ptrdiff_t(y) * width, width,
                        atlas_.coverage.begin() + std::ptrdiff_t(height - 1 - y) * width);
        atlas_.version = 1;
        return true;
    }
    error = "its characters do not fit a " + std::to_string(kMaxAtlasSide) + " pixel atlas";
    return false;
}

bool Font::PackInto(int width, int height, std::vector<std::uint8_t>& pixels) {
    // Cleared for each try, so no glyphs from a smaller failed one are left in the image.
    pixels.assign(std::size_t(width) * std::size_t(height), 0);
    stbtt_pack_context context;
    // Two texels between glyphs, so that filtering at a glyph's edge never reaches its neighbour.
    if (!stbtt_PackBegin(&context, pixels.data(), width, height, 0, 2, nullptr)) return false;
    stbtt_PackSetOversampling(&context, kOversample, kOversample);
    stbtt_packedchar packed[kGlyphCount] = {};
    stbtt_pack_range ranges[std::size(kRanges)] = {};
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        ranges[i].font_size = bakeHeight_;
        ranges[i].first_unicode_codepoint_in_range = int(kRanges[i].first);
        ranges[i].num_chars = kRanges[i].count;
        // Each range writes at its distance from kFirst, so a code point finds its entry by
        // subtraction; the entries for 127 to 159, between the ranges, stay unused.
        ranges[i].chardata_for_range = packed + (kRanges[i].first - kFirst);
    }
    const int fitted = stbtt_PackFontRanges(&context, file_.data(), 0, ranges, int(std::size(kRanges)));
    stbtt_PackEnd(&context);
    // Zero means at least one character did not fit. The glyph table is written only after this
    // test.
    if (!fitted) return false;
    const float w = float(width), h = float(height);
    for (const Range& r : kRanges)
        for (char32_t c = r.first; c < r.first + char32_t(r.count); ++c) {
            const stbtt_packedchar& p = packed[c - kFirst];
            Glyph& g = glyphs_[c - kFirst];
            // The v axis is turned over to match the flipped atlas rows: in a 512 high atlas, a
            // glyph on rows 10 to 30 runs from 482/512 to 502/512.
            g.uvMin = {float(p.x0) / w, (h - float(p.y1)) / h};
            g.uvMax = {float(p.x1) / w, (h - float(p.y0)) / h};
            // The packer measures y downward from the baseline.
            g.boxMin = {p.xoff, -p.yoff2};
            g.boxMax = {p.xoff2, -p.yoff};
            g.advance = p.xadvance;
            g.present = true;
        }
    return true;
}

const Glyph* Font::Find(char32_t codepoint) const {
    if (!loaded_) return nullptr;
    if (codepoint >= kFirst && codepoint <= kLast && glyphs_[codepoint - kFirst].present)
        return &glyphs_[codepoint - kFirst];
    // A character that was not baked is drawn as a question mark, so null comes back only while no
    // font is loaded. The pointer leads into the glyph table, which the next Load clears.
    return &glyphs_['?' - kFirst];
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!loaded_) return 0.0f;
    // Makes the same substitution as Find, so the kerning belongs to the glyphs actually drawn.
    auto baked = [this](char32_t c) { return c >= kFirst && c <= kLast && glyphs_[c - kFirst].present ? c : U'?'; };
    // The advance comes in font units; the scale brings it to the same baked pixels as the glyph
    // metrics.
    return float(stbtt_GetCodepointKernAdvance(&info_->font, int(baked(left)), int(baked(right)))) * scale_;
}

}  // namespace platform
