#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/Color32.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

class Font;

// Places the glyphs of a UTF-8 text as quads on the font's atlas. Lines break at '\n' only; other
// control characters take no room. pixelHeight is the height from the font's ascent to its descent.
// Nothing is allocated beyond the list's own growth.
namespace TextLayout {

// Glyphs one text lays out at most (one quad each, 44 bytes): far more than a screen can show legibly,
// and a bound on what a text from a file can make. The rest of a longer text is not drawn.
inline constexpr std::size_t kMaxGlyphs = 16384;

void Emit(const Font& font, int atlasTexture, std::string_view text, const ScreenRect& rect, float pixelHeight,
          Color32 color, TextAlignment alignment, ScreenDrawList& out);

// The advance of one line (no '\n' in it) at that scale (pixels per baking pixel).
float LineWidth(const Font& font, std::string_view line, float scale);

// The first baseline's height for a block of lines in rect.
float FirstBaseline(const Font& font, int lineCount, const ScreenRect& rect, float scale, TextAlignment alignment);

}  // namespace TextLayout

}  // namespace platform
