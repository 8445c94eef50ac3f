#pragma once

#include "platform/core/Color32.h"
#include "platform/core/EventList.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// A clickable widget: onClick runs when a pointer pressed on its object is released over it. The
// graphics on the same object take the colour of its state, so a press shows while it lasts.
class Button final : public Behaviour {
public:
    bool interactable = true;
    Color32 normalColor{255, 255, 255, 255};
    Color32 highlightedColor{235, 235, 235, 255};
    Color32 pressedColor{180, 180, 180, 255};
    Color32 disabledColor{200, 200, 200, 128};
    EventList onClick;

    // The tint for the state: disabled over pressed over highlighted (the mouse resting on it).
    Color32 StateColor(bool pressed, bool highlighted) const;

    void OnPointerClick(const PointerEventData& data) override;

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace platform
