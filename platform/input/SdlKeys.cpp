/*
 * Translates SDL's key and mouse-button numbers into KeyCode values. Scancodes go through a table
 * that BuildTable fills in three layers: None everywhere, then the runs of consecutive keys by
 * counting, then the single pairs of kNamed. Mouse buttons go through a switch. A number with no
 * entry comes out as KeyCode::None on both paths.
 */
#include "platform/input/SdlKeys.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

#include <array>

namespace platform::SdlKeys {

namespace {

// One table entry for a key that is not filled in by counting.
struct Pair {
    SDL_Scancode scancode;
    KeyCode key;
};

// Keys outside the runs that BuildTable counts through. Both zeros are listed here because the
// digit runs cover 1 to 9, and SDL numbers 0 after 9 rather than before 1.
constexpr Pair kNamed[] = {
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_0, KeyCode::Alpha0},
};

// Adds to the enum's number, so it is right only while the KeyCode values from first onward are
// consecutive: Offset(KeyCode::F1, 4) is F5 because F1 to F5 follow one another.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

std::array<KeyCode, SDL_NUM_SCANCODES> BuildTable() {
    std::array<KeyCode, SDL_NUM_SCANCODES> t{};
    // Makes every scancode without a mapping read as None, whatever number None has.
    t.fill(KeyCode::None);
    // SDL and our list both run A..Z, 1..9, F1..F12 and keypad 1..9 in order.
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = Offset(KeyCode::A, i);
    // For example, i = 4 maps SDL_SCANCODE_5 to Alpha5.
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = Offset(KeyCode::Alpha1, i);
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = Offset(KeyCode::Keypad1, i);
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = Offset(KeyCode::F1, i);
    // Comes last, so a pair added for a scancode inside one of the runs would replace the counted
    // entry.
    for (const Pair& p : kNamed) t[p.scancode] = p.key;
    return t;
}

}  // namespace

KeyCode FromScancode(int scancode) {
    // Built once, on the first call; the language makes this initialisation thread-safe.
    static const std::array<KeyCode, SDL_NUM_SCANCODES> table = BuildTable();
    // The argument is a plain int, so negative numbers and those from SDL_NUM_SCANCODES up are
    // turned away before they can index the table.
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? table[std::size_t(scancode)] : KeyCode::None;
}

KeyCode FromMouseButton(int button) {
    // SDL numbers the middle button 2 and the right one 3, while Mouse1 is right and Mouse2 is
    // middle, so subtracting one from SDL's number would swap them.
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        case SDL_BUTTON_X1: return KeyCode::Mouse3;
        case SDL_BUTTON_X2: return KeyCode::Mouse4;
        default: return KeyCode::None;
    }
}

}  // namespace platform::SdlKeys
