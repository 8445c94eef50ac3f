#pragma once

namespace platform {

struct PointerEventData;

// A widget component that follows a pointer pressed on its object while it moves (a slider's knob).
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnPointerDrag(const PointerEventData& data) = 0;
};

}  // namespace platform
