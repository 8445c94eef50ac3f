/*
 * Turns a UTF-8 string into textured quads, working in baking pixels and scaling to the screen at
 * the end. Emit counts the lines to find the first baseline, then goes down line by line. Each
 * line is walked twice, once for its width and once to place its glyphs, so both passes share the
 * same decoding and kerning. No state is kept between calls.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

namespace platform::TextLayout {

namespace {

constexpr char32_t kInvalid = U'\uFFFD';

// The codepoint at text[i], advancing i past it; a malformed sequence is one invalid character.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    // Counts the continuation bytes that follow; a stray continuation byte as lead gives -1. For
    // C3 A9, extra is 1, the mask 0x1F leaves 3, and 3 << 6 | 0x29 is U+00E9.
    const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return kInvalid;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is read afresh as the next
        // character: C3 41 gives one invalid character, then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kInvalid;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

// Calls visit(glyph, penX) for each character of one line, penX in baking pixels; returns the advance.
template <typename Visit> float Walk(const Font& font, std::string_view line, Visit visit) {
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = NextCodepoint(line, i);
        // Skipped before previous is updated, so the characters on either side of a control
        // character are kerned as neighbours.
        if (c < 32) continue;
        const Glyph* g = font.Find(c);
        if (!g) return 0.0f;
        if (previous) pen += font.Kerning(previous, c);
        visit(*g, pen);
        pen += g->advance;
        previous = c;
    }
    return pen;
}

bool IsLeft(TextAlignment a) {
    return a == TextAlignment::TopLeft || a == TextAlignment::Left || a == TextAlignment::BottomLeft;
}
bool IsRight(TextAlignment a) {
    return a == TextAlignment::TopRight || a == TextAlignment::Right || a == TextAlignment::BottomRight;
}
bool IsTop(TextAlignment a) {
    return a == TextAlignment::TopLeft || a == TextAlignment::Top || a == TextAlignment::TopRight;
}
bool IsBottom(TextAlignment a) {
    return a == TextAlignment::BottomLeft || a == TextAlignment::Bottom || a == TextAlignment::BottomRight;
}

float LineStart(float width, const ScreenRect& rect, TextAlignment alignment) {
    if (IsLeft(alignment)) return rect.min.x;
    if (IsRight(alignment)) return rect.max.x - width;
    return rect.center().x - width * 0.5f;
}

}  // namespace

float LineWidth(const Font& font, std::string_view line, float scale) {
    return Walk(font, line, [](const Glyph&, float) {}) * scale;
}

float FirstBaseline(const Font& font, int lineCount, const ScreenRect& rect, float scale, TextAlignment alignment) {
    const float ascent = font.ascent() * scale;
    // Line gaps count only between lines: with ascent 40, descent -10, gap 5 and three lines, the
    // block is 50 + 2 * 55 = 160 baking pixels.
    const float block = (font.ascent() - font.descent() + float(lineCount - 1) * font.lineHeight()) * scale;
    float top = rect.center().y + block * 0.5f;
    if (IsTop(alignment)) top = rect.max.y;
    if (IsBottom(alignment)) top = rect.min.y + block;
    return top - ascent;
}

void Emit(const Font& font, int atlasTexture, std::string_view text, const ScreenRect& rect, float pixelHeight,
          Color32 color, TextAlignment alignment, ScreenDrawList& out) {
    // Written as a negated comparison so that a NaN height is turned away too.
    if (!font.loaded() || !(pixelHeight > 0.0f) || text.empty()) return;
    const float scale = pixelHeight / font.bakeHeight();
    int lines = 1;
    for (char c : text) lines += c == '\n';
    float baseline = FirstBaseline(font, lines, rect, scale, alignment);
    std::size_t glyphs = 0;
    // The <= gives a text ending in '\n' its empty last line, matching the count above; after the
    // last line start is size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size() && glyphs < kMaxGlyphs;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const float x = LineStart(LineWidth(font, line, scale), rect, alignment);
        Walk(font, line, [&](const Glyph& g, float pen) {
            // A glyph without a box, such as a space, makes no quad and does not count towards the
            // limit, but Walk still advances the pen past it.
            if (!g.hasBox() || glyphs >= kMaxGlyphs) return;
            ++glyphs;
            ScreenQuad q;
            q.min = {x + (pen + g.boxMin.x) * scale, baseline + g.boxMin.y * scale};
            q.max = {x + (pen + g.boxMax.x) * scale, baseline + g.boxMax.y * scale};
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            q.color = color;
            q.texture = atlasTexture;
            out.Add(q);
        });
        baseline -= font.lineHeight() * scale;
        start = end + 1;
    }
}

}  // namespace platform::TextLayout
