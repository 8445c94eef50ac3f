#pragma once

#include "platform/core/EventList.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// Event lists for a pointer going down on its widget and coming up again, wired in scene files: hold
// buttons whose handlers live on another object (a bike's input manager) take one of these.
class PointerEvents final : public Behaviour {
public:
    EventList onPointerDown;
    EventList onPointerUp;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    static void Reflect(TypeBuilder<PointerEvents>& t);
};

}  // namespace platform
