/*
 * Computes a widget's pixel rectangle from its parent's, and exposes the layout fields to
 * reflection.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace platform {

namespace {
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

ScreenRect UiRect::Place(const ScreenRect& parent, float scale) const {
    const Vector2 span = parent.size();
    const Vector2 lo = parent.min + Scale(span, anchorMin);
    const Vector2 hi = parent.min + Scale(span, anchorMax);
    Vector2 size = hi - lo + sizeDelta * scale;
    size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    // With a parent 800 pixels wide from 0, both anchors and the pivot at 0.5, a sizeDelta of 100,
    // an anchoredPosition of 10 and a scale of 2, the pivot lands at 420 and the rectangle spans
    // 320 to 520.
    const Vector2 pivotAt = lo + Scale(hi - lo, pivot) + anchoredPosition * scale;
    const Vector2 min = pivotAt - Scale(size, pivot);
    return {min, min + size};
}

void UiRect::Reflect(TypeBuilder<UiRect>& t) {
    t.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta);
}

}  // namespace platform
