/*
 * Drains SDL's event queue and turns each device's events into calls on Input. Poll first brings
 * gamepad keys and the cursor lock up to date, then offers each event to the window's handler, to
 * the playback filter and finally to Handle, stopping at the first that takes it. Keyboard, mouse
 * and every gamepad report their keys through keys_, each under its own slot. Real fingers and the
 * finger played by the mouse share the ids of fingers_ and meet in FingerAt, which keeps those ids
 * in step with Input's touches.
 */
#include "platform/input/EventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlKeys.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {

// The destructor quits with this same mask, because SDL counts the starts of each subsystem. The
// game-controller flag brings the joystick subsystem with it, hence the joystick events in Handle.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
// The mouse standing in for a finger, apart from every touch device's own fingers.
constexpr std::int64_t kMouseTouchDevice = -2;
constexpr float kScrollPerNotch = 1.0f;

}  // namespace

EventPump::EventPump() {
    ready_ = SDL_InitSubSystem(kSubsystems) == 0;
    if (!ready_) Log::WarningF("input: SDL's events did not start (%s); no keyboard, mouse or gamepad", SDL_GetError());
    // The current bindings count as seen, so the first Poll refreshes the pads only if they have
    // changed since.
    bindingsVersion_ = Input::gamepadBindingsVersion();
}

EventPump::~EventPump() {
    // Controllers close before their subsystem quits, while their handles are still valid.
    for (Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (ready_) SDL_QuitSubSystem(kSubsystems);
}

void EventPump::SetScreenSize(int width, int height) {
    // At least one pixel each way: OnFinger clamps to size - 1, and a size of 0 would hand
    // std::clamp an upper bound below its lower one.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void EventPump::setMouseAsTouch(bool on) {
    // Switching off in the middle of a press lifts the finger here, since the later button release
    // no longer reaches MouseFinger and the touch would stay down.
    if (!on && mouseFinger_ >= 0) MouseFinger(false, true);
    mouseAsTouch_ = on;
}

int EventPump::gamepadCount() const {
    return int(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.controller != nullptr; }));
}

void EventPump::OnFrameStart(Engine& engine) { Poll(&engine); }

void EventPump::Poll(Engine* engine) {
    if (!ready_) return;
    // A rebinding sends no event, so each pad's keys are worked out again from the controls it
    // holds; otherwise a held trigger would go on holding its old key until the pad's next event.
    if (bindingsVersion_ != Input::gamepadBindingsVersion()) {
        bindingsVersion_ = Input::gamepadBindingsVersion();
        for (int i = 0; i < kMaxGamepads; ++i) RefreshPad(i);
    }
    ApplyCursorLock(false);
    InputSystem* const input = engine ? engine->GetSystem<InputSystem>() : nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // An event the handler consumes skips Played too, so such a press does not end a playback.
        if (window_ && window_(e)) continue;
        if (input && input->playing() && Played(e, *input)) continue;
        Handle(e, engine);
    }
}

bool EventPump::Played(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Only a fresh press asks for the stop; the repeats of a key held since before the
            // playback would otherwise end it at once.
            if (!e.key.repeat) input.RequestStop();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN: input.RequestStop(); return true;
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONUP: return true;
        // Hot-plugging, focus changes and quitting still reach Handle during a playback.
        default: return false;
    }
}

void EventPump::Handle(const SDL_Event& e, Engine* engine) {
    switch (e.type) {
        case SDL_KEYDOWN: OnKey(e.key, true); break;
        case SDL_KEYUP: OnKey(e.key, false); break;
        case SDL_MOUSEBUTTONDOWN: OnMouseButton(e.button, true); break;
        case SDL_MOUSEBUTTONUP: OnMouseButton(e.button, false); break;
        case SDL_MOUSEMOTION: OnMouseMotion(e.motion); break;
        case SDL_MOUSEWHEEL: OnWheel(e.wheel); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(e.tfinger); break;
        // SDL gives a device index when a controller is added but an instance id when one is
        // removed; the two are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED: GamepadAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: GamepadRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = FindPad(e.caxis.which)) {
                pad->state.Axis(e.caxis.axis, e.caxis.value);
                // The pointer's distance from the start of pads_ is the slot index RefreshPad
                // takes.
                RefreshPad(int(pad - pads_.data()));
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = FindPad(e.cbutton.which)) {
                pad->state.Button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                RefreshPad(int(pad - pads_.data()));
            }
            break;
        case SDL_JOYDEVICEADDED:
            // This event comes for every joystick, mapped controllers included, so only those SDL
            // cannot treat as a controller are reported.
            if (!SDL_IsGameController(e.jdevice.which))
                Log::InfoF("input: '%s' has no game-controller mapping and is not used",
                           SDL_JoystickNameForIndex(e.jdevice.which));
            break;
        case SDL_WINDOWEVENT: OnWindow(e.window); break;
        case SDL_QUIT:
            if (engine) engine->Quit();
            break;
        default: break;
    }
}

void EventPump::OnKey(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat) return;  // a held key, repeated by the system
    keys_.Set(kKeyboard, SdlKeys::FromScancode(e.keysym.scancode), down);
}

void EventPump::OnMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    // The stand-in mouse SDL makes of a touch: the finger is counted already, and a button under it
    // would be pressed twice.
    if (e.which == SDL_TOUCH_MOUSEID) return;
    // The position goes in before the button, because MouseFinger reads it back from Input to
    // place the touch.
    Input::SetMousePosition(FromWindowUnits(e.windowID, float(e.x), float(e.y)));
    keys_.Set(kMouse, SdlKeys::FromMouseButton(e.button), down);
    // A press passes (true, false) and a release (false, true). A release without a mouse finger
    // carries id -1, which FingerAt ignores.
    if (mouseAsTouch_ && e.button == SDL_BUTTON_LEFT) MouseFinger(down, !down);
}

void EventPump::OnMouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    Input::SetMousePosition(FromWindowUnits(e.windowID, float(e.x), float(e.y)));
    if (mouseFinger_ >= 0) MouseFinger(false, false);
}

void EventPump::OnWheel(const SDL_MouseWheelEvent& e) {
    // A flipped wheel reports the opposite sign: a flipped preciseY of -1 adds +1. The precise
    // value keeps fractions of a notch.
    const float notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.preciseY : e.preciseY;
    Input::AddScroll(notches * kScrollPerNotch);
}

void EventPump::OnFinger(const SDL_TouchFingerEvent& e) {
    if (mouseAsTouch_ && e.touchId == SDL_MOUSE_TOUCHID) return;  // our own mouse finger stands for it
    const Vector2 size = ScreenSize(e.windowID);
    // SDL gives finger positions as fractions of the window. On a width of 1280, x = 1.0 would be
    // pixel 1280, one past the edge, and is clamped to 1279.
    const Vector2 at = FromTopLeft(e.windowID, std::clamp(e.x * size.x, 0.0f, size.x - 1.0f),
                                   std::clamp(e.y * size.y, 0.0f, size.y - 1.0f));
    const bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
    // Only a finger going down takes a new id; a move or lift of an unknown finger finds -1 and is
    // dropped in FingerAt.
    const int id = down ? fingers_.Down(e.touchId, e.fingerId) : fingers_.Find(e.touchId, e.fingerId);
    FingerAt(id, at, down, up);
}

void EventPump::MouseFinger(bool down, bool up) {
    // When every id is taken this is -1, and the rest of that press has no effect.
    if (down) mouseFinger_ = fingers_.Down(kMouseTouchDevice, 0);
    FingerAt(mouseFinger_, Input::mousePosition(), down, up);
    if (up) mouseFinger_ = -1;
}

void EventPump::FingerAt(int id, Vector2 position, bool down, bool up) {
    if (id < 0) return;
    if (down) {
        // Input refused the touch, so its id is given back; otherwise it would stay taken with no
        // touch behind it.
        if (!Input::TouchDown(id, position)) fingers_.Up(id);
        return;
    }
    // The move comes before the lift, since Input refuses to move an ended touch and the final
    // position would be lost.
    Input::TouchMove(id, position);
    if (up) {
        Input::TouchUp(id);
        fingers_.Up(id);
    }
}

void EventPump::OnWindow(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
    // Forced, because the lock asked for may equal the one last applied and would then be skipped.
    if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) ApplyCursorLock(true);
}

// Key-up and finger-up events of a window in the background never come: let go of everything.
void EventPump::LoseFocus() {
    keys_.Release(kKeyboard);
    keys_.Release(kMouse);
    for (int id = 0; id < Input::kMaxTouches; ++id)
        if (fingers_.used(id)) {
            Input::TouchCancel(id);
            fingers_.Up(id);
        }
    // The loop has freed the mouse finger's id as well. Keeping it would let later mouse motion
    // move whichever finger is given that id next.
    mouseFinger_ = -1;
}

void EventPump::ApplyCursorLock(bool force) {
    const bool locked = Input::cursorLocked();
    if (!force && locked == cursorLockApplied_) return;
    cursorLockApplied_ = locked;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void EventPump::GamepadAdded(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller that is already open must not take a second slot.
    if (FindPad(instance)) return;
    // Takes the first gap, so a slot emptied by an unplugged pad is used again while the other
    // pads keep their indices, and with them their key slots.
    auto free = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.controller; });
    if (free == pads_.end()) {
        Log::InfoF("input: more than %d gamepads; '%s' is not used", kMaxGamepads,
                   SDL_GameControllerNameForIndex(deviceIndex));
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::WarningF("input: a gamepad could not be opened (%s)", SDL_GetError());
        return;
    }
    *free = Pad{controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), Gamepad{}};
    const char* name = SDL_GameControllerName(controller);
    Log::InfoF("input: gamepad '%s' connected", name ? name : "?");
}

void EventPump::GamepadRemoved(std::int32_t instance) {
    Pad* pad = FindPad(instance);
    if (!pad) return;
    // The name is read before closing, as it belongs to the open controller.
    const char* name = SDL_GameControllerName(pad->controller);
    Log::InfoF("input: gamepad '%s' disconnected", name ? name : "?");
    SDL_GameControllerClose(pad->controller);
    *pad = Pad{};
    // The slot is blank by now, so this replaces the pad's keys with none; a control held while
    // unplugging would otherwise leave its key down.
    RefreshPad(int(pad - pads_.data()));
}

EventPump::Pad* EventPump::FindPad(std::int32_t instance) {
    for (Pad& p : pads_)
        if (p.controller && p.instance == instance) return &p;
    return nullptr;
}

void EventPump::RefreshPad(int index) {
    const Gamepad::Commands commands = pads_[std::size_t(index)].state.commands();
    const GamepadBindings& bindings = Input::gamepadBindings();
    // The whole key set is built afresh. Two commands bound to one key merge in it, so the key
    // stays held until both are let go.
    KeyHolders::Keys keys;
    for (int c = 0; c < Gamepad::kCommands; ++c) {
        const KeyCode key = bindings.Key(static_cast<GamepadCommand>(c));
        if (commands[c] && key != KeyCode::None) keys[static_cast<int>(key)] = true;
    }
    // Pad 0 reports under slot 2 and pad 3 under slot 5, clear of the keyboard and mouse.
    keys_.SetAll(kFirstPad + index, keys);
}

Vector2 EventPump::ScreenSize(std::uint32_t windowId) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    int w = 0, h = 0;
    // The pixels the picture and the user interface are laid out in; on a high-density screen (a
    // phone's browser) more than the window system's units.
    if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
        SDL_GL_GetDrawableSize(window, &w, &h);
    else if (window)
        SDL_GetWindowSize(window, &w, &h);
    // Without a known window, or with one that reports no area, the size from SetScreenSize stands
    // in.
    if (w <= 0 || h <= 0) return {float(screenWidth_), float(screenHeight_)};
    return {float(w), float(h)};
}

Vector2 EventPump::FromTopLeft(std::uint32_t windowId, float x, float y) const {
    // Rows count from 0, hence the extra 1: at a height of 720, row 0 becomes 719 and row 719
    // becomes 0.
    return {x, ScreenSize(windowId).y - 1.0f - y};
}

Vector2 EventPump::FromWindowUnits(std::uint32_t windowId, float x, float y) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    const Vector2 pixels = ScreenSize(windowId);
    // In a window 400 units wide and 800 pixels across, x = 100 becomes 200. Without a window size
    // the coordinates are taken as pixels already, which also avoids dividing by zero.
    if (w > 0 && h > 0) {
        x *= pixels.x / float(w);
        y *= pixels.y / float(h);
    }
    return FromTopLeft(windowId, x, y);
}

}  // namespace platform
