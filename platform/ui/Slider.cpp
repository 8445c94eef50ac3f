/*
 * Turns a pointer's horizontal position into a value and draws that value as a fill over the
 * track. Press and drag both go through Follow into SetValue, which alone decides whether the
 * value changes and listeners run. Follow measures against the rectangle of the last layout, so a
 * slider not yet laid out ignores pointers.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/input/PointerEventData.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UiPainter.h"

namespace platform {

void Slider::SetValue(float v) {
    if (!std::isfinite(v)) return;
    // Rounding comes before clamping so the range wins: with a maximum of 2.5, 2.9 becomes 3 and
    // then 2.5.
    if (wholeNumbers) v = std::nearbyint(v);
    v = Mathf::Clamp(v, minValue, maxValue);
    if (v == value) return;
    value = v;
    onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
    if (!std::isfinite(value) || !(maxValue > minValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::OnPointerDown(const PointerEventData& data) { Follow(data); }
void Slider::OnPointerDrag(const PointerEventData& data) { Follow(data); }

void Slider::Follow(const PointerEventData& data) {
    const ScreenRect& r = screenRect();
    if (!interactable || !(r.width() > 0.0f)) return;
    // On a bar from x = 100 to 300, a pointer at 150 gives 0.25, which is 2 in a range of 0 to 8.
    const float t = Mathf::Clamp01((data.position.x - r.min.x) / r.width());
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, t));
}

void Slider::Draw(UiPainter& painter, const ScreenRect& rect, float scale, Color32 tint) const {
    painter.Panel(rect, Multiply(color, tint), cornerRadius * scale);
    ScreenRect fill = rect;
    fill.max.x = rect.min.x + rect.width() * normalizedValue();
    painter.Panel(fill, Multiply(fillColor, tint), cornerRadius * scale);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Graphic>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("fillColor", &Slider::fillColor)
        .Field("cornerRadius", &Slider::cornerRadius)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace platform
