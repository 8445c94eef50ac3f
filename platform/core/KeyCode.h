#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// One list gives both the enumerators and their names, so the two cannot drift apart.
#define PELMORA_KEY_CODES(X)                                                                                    \
    X(None)                                                                                                     \
    X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End) X(PageUp) X(PageDown)   \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                                          \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(CapsLock)                \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U)     \
    X(V) X(W) X(X) X(Y) X(Z)                                                                                    \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)         \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8)         \
    X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus) X(KeypadEnter)    \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                                  \
    X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote) X(BackQuote) X(Comma)  \
    X(Period) X(Slash)                                                                                          \
    X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)                                       \
    X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3) X(JoystickButton4)              \
    X(JoystickButton5) X(JoystickButton6) X(JoystickButton7) X(JoystickButton8) X(JoystickButton9)              \
    X(JoystickButton10) X(JoystickButton11) X(JoystickButton12) X(JoystickButton13) X(JoystickButton14)         \
    X(JoystickButton15)

// A keyboard key, mouse button or gamepad button. None names no key and is never held.
enum class KeyCode : int {
#define PELMORA_KEY_ENUMERATOR(name) name,
    PELMORA_KEY_CODES(PELMORA_KEY_ENUMERATOR)
#undef PELMORA_KEY_ENUMERATOR
    Count
};

struct KeyCodeName {
    std::string_view name;
    KeyCode code;
};

// Every key with its name, in enumerator order (index == value).
inline constexpr KeyCodeName kKeyCodeNames[] = {
#define PELMORA_KEY_NAME(name) {#name, KeyCode::name},
    PELMORA_KEY_CODES(PELMORA_KEY_NAME)
#undef PELMORA_KEY_NAME
};

static_assert(sizeof(kKeyCodeNames) / sizeof(kKeyCodeNames[0]) == static_cast<std::size_t>(KeyCode::Count));

// "W", "Space", "LeftShift", "Mouse0"; "" for a value outside the list.
constexpr std::string_view KeyCodeToName(KeyCode code) {
    const int i = static_cast<int>(code);
    return i >= 0 && i < static_cast<int>(KeyCode::Count) ? kKeyCodeNames[i].name : std::string_view();
}

// Exact, case-sensitive match.
constexpr std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const KeyCodeName& k : kKeyCodeNames)
        if (k.name == name) return k.code;
    return std::nullopt;
}

}  // namespace platform
