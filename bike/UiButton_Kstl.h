#pragma once

#include "platform/core/EventList.h"
#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}

namespace Kestrel {

// An on-screen hold button: pressed from a pointer down on its widget until the next pointer up. One
// flag, not a count: with two fingers on it, lifting either releases it.
class UiButton_Kstl : public platform::Behaviour {
public:
    bool isPressed = false;
    platform::EventList onButtonDown;
    platform::EventList onButtonUp;

    static void Reflect(platform::TypeBuilder<UiButton_Kstl>& t);

    void OnPointerDown(const platform::PointerEventData&) override;
    void OnPointerUp(const platform::PointerEventData&) override;
};

}  // namespace Kestrel
