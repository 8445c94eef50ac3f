/*
 * Picks a button's tint from its state, forwards clicks to its listeners while it is interactable,
 * and registers its fields by name.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

Color32 Button::StateColor(bool pressed, bool highlighted) const {
    // Tested first, so a disabled button shows no press or highlight.
    if (!interactable) return disabledColor;
    if (pressed) return pressedColor;
    return highlighted ? highlightedColor : normalColor;
}

void Button::OnPointerClick(const PointerEventData&) {
    // A click on a disabled button is dropped without a word.
    if (interactable) onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("onClick", &Button::onClick);
}

}  // namespace platform
