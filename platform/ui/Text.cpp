/*
 * Hands the label's string to the painter, its font size turned from canvas units into pixels and
 * its colour multiplied by the tint passed in.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UiPainter.h"

namespace platform {

void Text::Draw(UiPainter& painter, const ScreenRect& rect, float scale, Color32 tint) const {
    painter.Text(text, rect, fontSize * scale, Multiply(color, tint), alignment);
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .MaxLength(kMaxLength)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

}  // namespace platform
