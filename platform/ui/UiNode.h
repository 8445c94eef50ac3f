#pragma once

#include "platform/ui/ScreenRect.h"

namespace platform {

class Button;
class GameObject;
class Graphic;

// One laid-out piece of a canvas, in draw order: an object's graphic (one node per graphic), or the
// object alone when it draws nothing.
struct UiNode {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    // The object's button, whose state tints the graphic.
    const Button* button = nullptr;
    ScreenRect rect{};
    // Pixels per canvas unit.
    float scale = 1.0f;
};

}  // namespace platform
