#pragma once

#include <string_view>

#include "platform/core/KeyCode.h"
#include "platform/core/Vector2.h"
#include "platform/input/GamepadBindings.h"
#include "platform/input/Touch.h"

namespace platform {

// The input of the current frame: keys, mouse, touches, the scroll wheel and whether a pointer is over
// the user interface. Components read it; a driver (InputSystem for scripts, a window's event pump)
// feeds it at the start of each frame.
class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kKeySlots = static_cast<int>(KeyCode::Count);
    static constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";

    // Keys, mouse buttons included (KeyCode::Mouse0..Mouse2). KeyCode::None is never held.
    static bool GetKey(KeyCode key);
    // Went down / up during this frame's input.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    // Only the scroll wheel exists: its movement this frame; every other axis reads 0.
    static float GetAxis(std::string_view name);

    // Touches in the order their fingers went down; a touch that ended stays one frame in phase
    // Ended or Canceled.
    static int touchCount();
    // A copy of touch i; a default touch when i is out of range.
    static Touch GetTouch(int index);

    // Whether a pointer rests on a user-interface widget (any pointer, or this touch finger /
    // PointerEventData::kMousePointerId). The user interface sets it at the start of each frame.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(int pointerId);

    static bool cursorLocked();
    static void setCursorLocked(bool locked);

    // The keys gamepads hold for their commands. The version counts changes, so that the event pump
    // sees a rebinding.
    static const GamepadBindings& gamepadBindings();
    static void setGamepadBindings(const GamepadBindings& bindings);
    static unsigned gamepadBindingsVersion();

    // Feeding side. BeginFrame ends the previous frame's transitions: pressed/released flags clear,
    // ended touches go, the others turn stationary, the scroll wheel rests.
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(Vector2 position);
    static void AddScroll(float delta);
    // Each returns false (and changes nothing) when the finger is not in the expected state or no
    // touch slot is free.
    static bool TouchDown(int fingerId, Vector2 position);
    static bool TouchMove(int fingerId, Vector2 position);
    static bool TouchUp(int fingerId);
    static bool TouchCancel(int fingerId);
    static void SetPointerOverUI(int pointerId, bool over);
    // Everything back to rest (a new engine, a test).
    static void Reset();
};

}  // namespace platform
