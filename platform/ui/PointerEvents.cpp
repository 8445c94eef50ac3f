/*
 * Forwards pointer hooks to event lists and drops the event data, so listeners learn that it
 * happened but not where.
 */
#include "platform/ui/PointerEvents.h"

#include "platform/reflect/TypeBuilder.h"

namespace platform {

void PointerEvents::OnPointerDown(const PointerEventData&) { onPointerDown.Invoke(); }
void PointerEvents::OnPointerUp(const PointerEventData&) { onPointerUp.Invoke(); }

void PointerEvents::Reflect(TypeBuilder<PointerEvents>& t) {
    t.Field("onPointerDown", &PointerEvents::onPointerDown).Field("onPointerUp", &PointerEvents::onPointerUp);
}

}  // namespace platform
