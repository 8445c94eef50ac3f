#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Vector2.h"
#include "platform/input/FingerIds.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyHolders.h"
#include "platform/scene/EngineSystem.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_MouseWheelEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;
struct _SDL_GameController;

namespace platform {

class InputSystem;

// The one reader of SDL's event queue. At the start of every frame, after InputSystem has opened the
// frame's input and applied its script, it polls every waiting event and feeds Input: keys by their
// place on the keyboard (X key repeats ignored), mouse buttons, position (pixels, origin bottom-left)
// and the "Mouse ScrollWheel" axis (1 per notch, up positive), touches, cursor lock, and game
// controllers (hot-plugged), whose controls hold the keys of Input::gamepadBindings(). A window's
// event handler, when set, sees every event first and may consume it.
class EventPump final : public EngineSystem {
public:
    static constexpr int kMaxGamepads = 4;
    // Used to flip y when an event names no window (tests, a run without one).
    static constexpr int kDefaultScreenWidth = 1280, kDefaultScreenHeight = 720;

    // Returns true when it consumed the event.
    using WindowHandler = std::function<bool(const SDL_Event&)>;

    // Starts SDL's events and game controllers (never its video); without them, one warning and a
    // pump that reads nothing.
    EventPump();
    ~EventPump() override;
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    bool ready() const { return ready_; }
    void SetWindowHandler(WindowHandler handler) { window_ = std::move(handler); }
    void SetScreenSize(int width, int height);
    // The left mouse button also acts as one finger on the screen (for touch controls on a desktop).
    void setMouseAsTouch(bool on);
    bool mouseAsTouch() const { return mouseAsTouch_; }
    int gamepadCount() const;

    void OnFrameStart(Engine& engine) override;
    // Reads every waiting event; what OnFrameStart does.
    void Poll(Engine* engine = nullptr);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::int32_t instance = -1;
        Gamepad state;
    };
    // KeyHolders slots.
    static constexpr int kKeyboard = 0, kMouse = 1, kFirstPad = 2;

    void Handle(const SDL_Event& e, Engine* engine);
    // While a recorded ride plays, the devices' events are not the ride's: a press asks the playing
    // to end, and nothing reaches Input (true); other events go on as usual (false).
    static bool Played(const SDL_Event& e, InputSystem& input);
    void OnKey(const SDL_KeyboardEvent& e, bool down);
    void OnMouseButton(const SDL_MouseButtonEvent& e, bool down);
    void OnMouseMotion(const SDL_MouseMotionEvent& e);
    void OnWheel(const SDL_MouseWheelEvent& e);
    void OnFinger(const SDL_TouchFingerEvent& e);
    void OnWindow(const SDL_WindowEvent& e);
    void MouseFinger(bool down, bool up);
    void FingerAt(int id, Vector2 position, bool down, bool up);
    void GamepadAdded(int deviceIndex);
    void GamepadRemoved(std::int32_t instance);
    Pad* FindPad(std::int32_t instance);
    void RefreshPad(int index);
    void LoseFocus();
    void ApplyCursorLock(bool force);
    // Pixels from the bottom-left corner of the event's window, from pixels from its top-left corner.
    Vector2 FromTopLeft(std::uint32_t windowId, float x, float y) const;
    // The same from the window system's units (mouse events), which a high-density screen counts in
    // fewer than pixels.
    Vector2 FromWindowUnits(std::uint32_t windowId, float x, float y) const;
    // The window's drawable size in pixels.
    Vector2 ScreenSize(std::uint32_t windowId) const;

    bool ready_ = false;
    WindowHandler window_;
    int screenWidth_ = kDefaultScreenWidth, screenHeight_ = kDefaultScreenHeight;
    bool mouseAsTouch_ = false;
    int mouseFinger_ = -1;
    KeyHolders keys_;
    FingerIds fingers_;
    std::array<Pad, kMaxGamepads> pads_{};
    unsigned bindingsVersion_ = 0;
    bool cursorLockApplied_ = false;
};

}  // namespace platform
