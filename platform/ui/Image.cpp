/*
 * Draws a single tinted panel through the painter, scaling the corner radius from canvas units to
 * pixels on each draw.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UiPainter.h"

namespace platform {

void Image::Draw(UiPainter& painter, const ScreenRect& rect, float scale, Color32 tint) const {
    painter.Panel(rect, Multiply(color, tint), cornerRadius * scale);
}

void Image::Reflect(TypeBuilder<Image>& t) { t.Base<Graphic>().Field("cornerRadius", &Image::cornerRadius); }

}  // namespace platform
