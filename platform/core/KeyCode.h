/*
 * Names every key, mouse button and gamepad button, and converts between values and names. A
 * single macro list is expanded twice, once into the enumerators and once into a name table, so an
 * enumerator's value is also its index in that table. KeyCodeToName relies on this and indexes
 * directly, while KeyCodeFromName searches the table. To add a key, add it to the list and both
 * follow.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// One list gives both the enumerators and their names, so the two cannot drift apart.
// clang-format off
#define PELMORA_KEY_CODES(KEY)                                                                                    \
    KEY(None)                                                                                                     \
    KEY(Backspace) KEY(Tab) KEY(Return) KEY(Escape) KEY(Space) KEY(Delete) KEY(Insert) KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown)   \
    KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)                                                          \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt) KEY(CapsLock)                \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U)     \
    KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                                                                                    \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)         \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6) KEY(Keypad7) KEY(Keypad8)         \
    KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply) KEY(KeypadMinus) KEY(KeypadPlus) KEY(KeypadEnter)    \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)                                  \
    KEY(Minus) KEY(Equals) KEY(LeftBracket) KEY(RightBracket) KEY(Backslash) KEY(Semicolon) KEY(Quote) KEY(BackQuote) KEY(Comma)  \
    KEY(Period) KEY(Slash)                                                                                          \
    KEY(Mouse0) KEY(Mouse1) KEY(Mouse2) KEY(Mouse3) KEY(Mouse4) KEY(Mouse5) KEY(Mouse6)                                       \
    KEY(JoystickButton0) KEY(JoystickButton1) KEY(JoystickButton2) KEY(JoystickButton3) KEY(JoystickButton4)              \
    KEY(JoystickButton5) KEY(JoystickButton6) KEY(JoystickButton7) KEY(JoystickButton8) KEY(JoystickButton9)              \
    KEY(JoystickButton10) KEY(JoystickButton11) KEY(JoystickButton12) KEY(JoystickButton13) KEY(JoystickButton14)         \
    KEY(JoystickButton15)
// clang-format on

// A keyboard key, mouse button or gamepad button. None names no key and is never held.
enum class KeyCode : int {
// Values count up from zero in list order: None is 0, Backspace 1, Tab 2. Inserting a key in the
// middle shifts the value of each one after it, so a number stored elsewhere would then mean
// another key.
#define PELMORA_KEY_ENUMERATOR(name) name,
    PELMORA_KEY_CODES(PELMORA_KEY_ENUMERATOR)
#undef PELMORA_KEY_ENUMERATOR
        Count
};

// The names view string literals made by the macro, so they stay valid for the whole run.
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

// Stops the build if the table and the enumerators differ in number, which would break the direct
// indexing below.
static_assert(sizeof(kKeyCodeNames) / sizeof(kKeyCodeNames[0]) == static_cast<std::size_t>(KeyCode::Count));

// "W", "Space", "LeftShift", "Mouse0"; "" for a value outside the list.
constexpr std::string_view KeyCodeToName(KeyCode code) {
    // A cast can put any integer in a KeyCode, so both ends are checked. Count is outside as well
    // and gives the empty name.
    const int i = static_cast<int>(code);
    return i >= 0 && i < static_cast<int>(KeyCode::Count) ? kKeyCodeNames[i].name : std::string_view();
}

// Exact, case-sensitive match.
constexpr std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Walks the table from the start. "None" is a listed name and gives KeyCode::None, while
    // "space" or an empty string gives nullopt, so callers can tell no key from an unknown name.
    for (const KeyCodeName& k : kKeyCodeNames)
        if (k.name == name) return k.code;
    return std::nullopt;
}

}  // namespace platform
