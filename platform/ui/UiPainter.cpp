#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace platform {

void UiPainter::Panel(const ScreenRect& rect, Color32 color, float radius) {
    if (color.a == 0 || !rect.isFinite() || !(rect.width() > 0.0f) || !(rect.height() > 0.0f)) return;
    ScreenQuad q;
    q.min = rect.min;
    q.max = rect.max;
    q.color = color;
    const float limit = 0.5f * std::min(rect.width(), rect.height());
    q.cornerRadius = std::isfinite(radius) ? std::clamp(radius, 0.0f, limit) : 0.0f;
    list_.Add(q);
}

void UiPainter::Text(std::string_view text, const ScreenRect& rect, float pixelHeight, Color32 color,
                     TextAlignment alignment) {
    // A rectangle or size out of bad numbers draws nothing rather than quads the renderer cannot place.
    if (color.a == 0 || !rect.isFinite() || !std::isfinite(pixelHeight)) return;
    TextLayout::Emit(font_, atlas_, text, rect, pixelHeight, color, alignment, list_);
}

}  // namespace platform
