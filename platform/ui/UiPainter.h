#pragma once

#include <string_view>

#include "platform/core/Color32.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

class Font;

// What widgets draw with: quads appended to the frame's screen list, in pixels.
class UiPainter {
public:
    UiPainter(ScreenDrawList& list, const Font& font, int atlasTexture)
        : list_(list), font_(font), atlas_(atlasTexture) {}

    // A filled rectangle with its corners rounded by radius pixels, at most half its shorter side.
    // Nothing for an empty or non-finite rectangle or a fully transparent colour.
    void Panel(const ScreenRect& rect, Color32 color, float radius);
    void Text(std::string_view text, const ScreenRect& rect, float pixelHeight, Color32 color, TextAlignment alignment);

    const Font& font() const { return font_; }

private:
    ScreenDrawList& list_;
    const Font& font_;
    int atlas_;
};

}  // namespace platform
