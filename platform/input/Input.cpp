/*
 * Keeps one input state per engine and answers the questions components ask about it. The feeding
 * functions change held keys, touches and pointers and record what changed, and the readers only
 * look at the result. BeginFrame has to run before a frame's events are fed, because it wipes the
 * previous frame's transitions and would wipe new ones too. Keys go through Slot and touches
 * through FindTouch, so unknown keys and fingers are turned away before an array is indexed.
 */
#include "platform/input/Input.h"

#include <array>
#include <bitset>

#include "platform/core/EngineContext.h"

namespace platform {

namespace {

constexpr int kMaxPointers = Input::kMaxTouches + 3;

// Only the first touchCount entries of touches and frameStart are valid, and the two share an
// index, so they must be moved together. overUI is an unordered set of overCount pointer ids.
struct InputState {
    std::bitset<Input::kKeySlots> held, down, up;
    Vector2 mouse{};
    float scroll = 0.0f;
    std::array<Touch, Input::kMaxTouches> touches{};
    std::array<Vector2, Input::kMaxTouches> frameStart{};  // where each touch was when the frame began
    int touchCount = 0;
    std::array<int, kMaxPointers> overUI{};
    int overCount = 0;
    bool cursorLocked = false;
    GamepadBindings gamepad{};
    unsigned gamepadVersion = 0;
};

// Each engine reads its own keys and touches.
InputState& S() { return EngineContext::Current().Part<InputState>(); }

int Slot(KeyCode key) {
    const int i = static_cast<int>(key);
    // Callers must check for -1 before indexing the key bitsets.
    return key != KeyCode::None && i >= 0 && i < Input::kKeySlots ? i : -1;
}

KeyCode MouseKey(int button) {
    switch (button) {
        case 0: return KeyCode::Mouse0;
        case 1: return KeyCode::Mouse1;
        case 2: return KeyCode::Mouse2;
        // Any other button becomes None, which has no slot and so reads as not pressed.
        default: return KeyCode::None;
    }
}

int FindTouch(int fingerId) {
    // The newest touch of that finger: an ended one may still be listed in the frame it is replaced.
    const InputState& s = S();
    for (int i = s.touchCount - 1; i >= 0; --i)
        if (s.touches[i].fingerId == fingerId) return i;
    return -1;
}

bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Ended and cancelled touches leave; the rest keep their order and turn stationary.
void AdvanceTouches() {
    InputState& s = S();
    // Compacts in place: kept never passes i, so no unread touch is overwritten. With finger 0
    // ended and finger 1 moving, finger 1 slides from index 0 + 1 to index 0.
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        Touch t = s.touches[i];
        if (Finished(t.phase)) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
        s.touches[kept] = t;
        // The next frame's movement is measured from here.
        s.frameStart[kept] = t.position;
        ++kept;
    }
    s.touchCount = kept;
}

bool EndTouch(int fingerId, TouchPhase phase) {
    const int i = FindTouch(fingerId);
    // The first ending wins: a cancel after a lift changes nothing and returns false. The touch is
    // only marked here and leaves the list at the next BeginFrame.
    if (i < 0 || Finished(S().touches[i].phase)) return false;
    S().touches[i].phase = phase;
    return true;
}

int FindPointer(int pointerId) {
    const InputState& s = S();
    for (int i = 0; i < s.overCount; ++i)
        if (s.overUI[i] == pointerId) return i;
    return -1;
}

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enum.
    return "Began";
}

bool Input::GetKey(KeyCode key) {
    const int i = Slot(key);
    return i >= 0 && S().held[i];
}

bool Input::GetKeyDown(KeyCode key) {
    const int i = Slot(key);
    return i >= 0 && S().down[i];
}

bool Input::GetKeyUp(KeyCode key) {
    const int i = Slot(key);
    return i >= 0 && S().up[i];
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 Input::mousePosition() { return S().mouse; }

float Input::GetAxis(std::string_view name) { return name == kScrollWheelAxis ? S().scroll : 0.0f; }

int Input::touchCount() { return S().touchCount; }

Touch Input::GetTouch(int index) { return index >= 0 && index < S().touchCount ? S().touches[index] : Touch{}; }

bool Input::IsPointerOverUI() { return S().overCount > 0; }
bool Input::IsPointerOverUI(int pointerId) { return FindPointer(pointerId) >= 0; }

bool Input::cursorLocked() { return S().cursorLocked; }
void Input::setCursorLocked(bool locked) { S().cursorLocked = locked; }

const GamepadBindings& Input::gamepadBindings() { return S().gamepad; }

void Input::setGamepadBindings(const GamepadBindings& bindings) {
    S().gamepad = bindings;
    // Counts each call, even one that sets the same bindings again; the pump only compares for a
    // difference.
    ++S().gamepadVersion;
}

unsigned Input::gamepadBindingsVersion() { return S().gamepadVersion; }

void Input::BeginFrame() {
    // Held keys, the mouse position, the cursor lock and the pointers over the user interface
    // carry over from frame to frame.
    InputState& s = S();
    s.down.reset();
    s.up.reset();
    s.scroll = 0.0f;
    AdvanceTouches();
}

void Input::SetKey(KeyCode key, bool down) {
    const int i = Slot(key);
    if (i < 0) return;
    InputState& s = S();
    // Only a real change sets a flag, so repeating a state is harmless. A key pressed and released
    // within one frame ends with down and up both set and held clear, so a quick tap is still
    // seen.
    if (down && !s.held[i]) s.down[i] = true;
    if (!down && s.held[i]) s.up[i] = true;
    s.held[i] = down;
}

void Input::SetMousePosition(Vector2 position) { S().mouse = position; }
// Adds up, since several wheel events may arrive in one frame: 1 and then 0.5 read as 1.5.
void Input::AddScroll(float delta) { S().scroll += delta; }

bool Input::TouchDown(int fingerId, Vector2 position) {
    InputState& s = S();
    const int existing = FindTouch(fingerId);
    // A finger that is still down is refused, but one that ended this frame may land again and
    // gets a second entry beside the old one.
    if (existing >= 0 && !Finished(s.touches[existing].phase)) return false;
    // Ended touches fill their slots until the next BeginFrame, so this can refuse a touch with
    // fewer than kMaxTouches fingers down.
    if (s.touchCount == kMaxTouches) return false;
    s.touches[s.touchCount] = Touch{fingerId, position, Vector2::zero(), TouchPhase::Began};
    s.frameStart[s.touchCount] = position;
    ++s.touchCount;
    return true;
}

bool Input::TouchMove(int fingerId, Vector2 position) {
    InputState& s = S();
    const int i = FindTouch(fingerId);
    if (i < 0 || Finished(s.touches[i].phase)) return false;
    Touch& t = s.touches[i];
    t.position = position;
    // Measured from the start of the frame, not from the last event: from x = 100, moves to 110
    // and then 130 give 30.
    t.deltaPosition = position - s.frameStart[i];
    // A new touch stays Began for its whole first frame even if it moves, so readers cannot miss
    // the start.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    return true;
}

bool Input::TouchUp(int fingerId) { return EndTouch(fingerId, TouchPhase::Ended); }
bool Input::TouchCancel(int fingerId) { return EndTouch(fingerId, TouchPhase::Canceled); }

void Input::SetPointerOverUI(int pointerId, bool over) {
    InputState& s = S();
    const int i = FindPointer(pointerId);
    // A pointer is listed once however often it is set, and one that finds the list full is
    // dropped.
    if (over && i < 0 && s.overCount < kMaxPointers) s.overUI[s.overCount++] = pointerId;
    // The last entry fills the gap, so order is not kept: taking 0 out of 0, 1, 2 leaves 2, 1.
    if (!over && i >= 0) s.overUI[i] = s.overUI[--s.overCount];
}

void Input::Reset() {
    // The version goes on counting, so that a pump still sees the bindings change back to defaults.
    const unsigned version = S().gamepadVersion;
    S() = InputState{};
    // Written after the wipe, which would restart the count at 0: version 5 becomes 6.
    S().gamepadVersion = version + 1;
}

}  // namespace platform
