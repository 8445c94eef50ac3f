#pragma once

#include <string_view>

#include "platform/core/KeyCode.h"
#include "platform/core/Vector2.h"
#include "platform/input/GamepadBindings.h"
#include "platform/input/Touch.h"

namespace platform {

// The input of the current frame of the engine whose frame is running: keys, mouse, touches, the scroll
// wheel and whether a pointer is over the user interface. Components read it; a driver (InputSystem for
// scripts, a window's event pump) feeds it at the start of each frame.
namespace Input {

inline constexpr int kMaxTouches = 10;
inline constexpr int kKeySlots = static_cast<int>(KeyCode::Count);
constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";

// Keys, mouse buttons included (KeyCode::Mouse0..Mouse2). KeyCode::None is never held.
bool GetKey(KeyCode key);
// Went down / up during this frame's input.
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

// 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();

// Only the scroll wheel exists: its movement this frame; every other axis reads 0.
float GetAxis(std::string_view name);

// Touches in the order their fingers went down; a touch that ended stays one frame in phase
// Ended or Canceled.
int touchCount();
// A copy of touch i; a default touch when i is out of range.
Touch GetTouch(int index);

// Whether a pointer rests on a user-interface widget (any pointer, or this touch finger /
// PointerEventData::kMousePointerId). The user interface sets it at the start of each frame.
bool IsPointerOverUI();
bool IsPointerOverUI(int pointerId);

bool cursorLocked();
void setCursorLocked(bool locked);

// The keys gamepads hold for their commands. The version counts changes, so that the event pump
// sees a rebinding.
const GamepadBindings& gamepadBindings();
void setGamepadBindings(const GamepadBindings& bindings);
unsigned gamepadBindingsVersion();

// Feeding side. BeginFrame ends the previous frame's transitions: pressed/released flags clear,
// ended touches go, the others turn stationary, the scroll wheel rests.
void BeginFrame();
void SetKey(KeyCode key, bool down);
void SetMousePosition(Vector2 position);
void AddScroll(float delta);
// Each returns false (and changes nothing) when the finger is not in the expected state or no
// touch slot is free.
bool TouchDown(int fingerId, Vector2 position);
bool TouchMove(int fingerId, Vector2 position);
bool TouchUp(int fingerId);
bool TouchCancel(int fingerId);
void SetPointerOverUI(int pointerId, bool over);
// Everything back to rest (a new engine, a test).
void Reset();

}  // namespace Input

}  // namespace platform
