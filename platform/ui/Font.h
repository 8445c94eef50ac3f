#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/ScreenDrawList.h"
#include "platform/ui/Glyph.h"

namespace platform {

// A TrueType font baked once into an 8-bit coverage atlas: printable ASCII and Latin-1 at one pixel
// height, drawn at other sizes by scaling the glyph boxes. Characters outside the set draw as '?'.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kDefaultBakeHeight = 48.0f;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads and bakes the file; on failure leaves the font empty (every glyph absent) and says why.
    bool Load(const std::filesystem::path& path, float bakeHeight, std::string& error);
    bool loaded() const { return loaded_; }

    // The glyph of a codepoint, the '?' glyph for one outside the baked set; nullptr when not loaded.
    const Glyph* Find(char32_t codepoint) const;
    // Extra advance between two characters, in baking pixels (negative pulls them together).
    float Kerning(char32_t left, char32_t right) const;

    // In baking pixels: height above and depth below the baseline (descent is negative), and the
    // distance from one baseline to the next.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    float bakeHeight() const { return bakeHeight_; }

    // Hands over the baked coverage (row 0 at the bottom; empty when not loaded): glyph lookups need
    // only the coordinates kept here, so the pixels live once, in the draw list.
    ScreenTexture TakeAtlas() { return std::move(atlas_); }

private:
    static constexpr char32_t kFirst = 32;
    static constexpr char32_t kLast = 255;
    static constexpr std::size_t kGlyphCount = kLast - kFirst + 1;
    struct Info;

    void Clear();
    bool Bake(std::string& error);
    bool PackInto(int width, int height, std::vector<std::uint8_t>& pixels);

    std::vector<unsigned char> file_;
    std::unique_ptr<Info> info_;
    std::array<Glyph, kGlyphCount> glyphs_{};
    ScreenTexture atlas_;
    float bakeHeight_ = kDefaultBakeHeight;
    float scale_ = 0.0f;  // baking pixels per font unit
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    bool loaded_ = false;
};

}  // namespace platform
