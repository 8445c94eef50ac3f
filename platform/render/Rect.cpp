/*
 * Lists a rectangle's corner and size for reflection under the fields' own names.
 */
#include "platform/render/Rect.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void Rect::Reflect(TypeBuilder<Rect>& t) {
    t.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

}  // namespace platform
