#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// A text in the user interface's font (DejaVu Sans), placed in its object's rectangle. A label does
// not catch pointers unless raycastTarget is set, so it never steals its button's presses.
class Text final : public Graphic {
public:
    // The most a text may hold, in bytes of UTF-8; a scene or a --set giving more is refused.
    static constexpr std::size_t kMaxLength = TextLayout::kMaxGlyphs;

    std::string text;
    // Height from the font's ascent to its descent, in canvas units.
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::Center;

    Text() { raycastTarget = false; }

    // Keeps the storage when the new text fits in it: a readout set every frame allocates nothing once
    // it has held its longest value.
    void SetText(std::string_view value) { text.assign(value); }

    void Draw(UiPainter& painter, const ScreenRect& rect, float scale, Color32 tint) const override;

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace platform
