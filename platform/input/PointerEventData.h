#pragma once

#include "platform/core/Vector2.h"

namespace platform {

class GameObject;

// What a widget's component learns about a pointer going down, up or clicking on it.
struct PointerEventData {
    // Screen pixels, origin bottom-left.
    Vector2 position{};
    // Where the pointer went down; equals position in the down event.
    Vector2 pressPosition{};
    // A touch's finger id, or kMousePointerId for the left mouse button.
    int pointerId = kMousePointerId;
    // 0 left, 1 right, 2 middle.
    int button = 0;
    // 1 in a click event, 0 otherwise.
    int clickCount = 0;
    // The object the pointer went down on (receives the up and the click).
    GameObject* pointerPress = nullptr;
    // The object under the pointer now.
    GameObject* pointerEnter = nullptr;

    static constexpr int kMousePointerId = -1;
};

}  // namespace platform
