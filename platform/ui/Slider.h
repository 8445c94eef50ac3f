#pragma once

#include "platform/core/EventList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerDragHandler.h"

namespace platform {

// A horizontal bar filled from the left in proportion to value between minValue and maxValue; the
// graphic's colour is the empty track. A pointer pressed on it sets the value where it is and drags it.
class Slider final : public Graphic, public PointerDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Color32 fillColor{255, 176, 32, 255};
    // In canvas units, for the track and the fill.
    float cornerRadius = 0.0f;
    // After every change of value made through SetValue or a pointer.
    EventList onValueChanged;

    Slider() { color = Color32(20, 24, 32, 160); }

    // Clamped into the range (rounded to a whole number when wholeNumbers); a value that is not finite
    // is refused. onValueChanged runs when the stored value changes.
    void SetValue(float v);
    // value's place in the range, 0..1; 0 for an empty range or a value that is not finite.
    float normalizedValue() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void Draw(UiPainter& painter, const ScreenRect& rect, float scale, Color32 tint) const override;

    static void Reflect(TypeBuilder<Slider>& t);

private:
    void Follow(const PointerEventData& data);
};

}  // namespace platform
