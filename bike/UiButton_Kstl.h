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

    // Pointer downs since creation, so that a reader polling once a frame sees a press that began and
    // ended between two of its frames.
    int pressCount() const { return pressCount_; }

    static void Reflect(platform::TypeBuilder<UiButton_Kstl>& t);

    void OnPointerDown(const platform::PointerEventData&) override;
    void OnPointerUp(const platform::PointerEventData&) override;

private:
    int pressCount_ = 0;
};

}  // namespace Kestrel
