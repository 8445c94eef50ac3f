/*
 * A pointer event updates the held flag, and on a press the count too, before it invokes the
 * listeners, so a handler that reads the button already sees the new state.
 */
#include "bike/UiButton_Kstl.h"

#include "platform/reflect/TypeBuilder.h"

namespace Kestrel {

void UiButton_Kstl::OnPointerDown(const platform::PointerEventData&) {
    isPressed = true;
    ++pressCount_;
    onButtonDown.Invoke();
}

void UiButton_Kstl::OnPointerUp(const platform::PointerEventData&) {
    isPressed = false;
    onButtonUp.Invoke();
}

void UiButton_Kstl::Reflect(platform::TypeBuilder<UiButton_Kstl>& t) {
    t.State("isPressed", &UiButton_Kstl::isPressed)
        .Field("onButtonDown", &UiButton_Kstl::onButtonDown)
        .Field("onButtonUp", &UiButton_Kstl::onButtonUp)
        .Property("pressCount", &UiButton_Kstl::pressCount);
}

}  // namespace Kestrel
