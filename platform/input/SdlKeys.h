#pragma once

#include "platform/core/KeyCode.h"

namespace platform {

// SDL's key and mouse-button numbers as our key codes.
namespace SdlKeys {

// Keys go by their place on the keyboard (SDL_Scancode), named as on a US layout, so W, A, S and D
// sit under the same fingers on every layout. KeyCode::None for a key we have no code for.
KeyCode FromScancode(int scancode);
// SDL_BUTTON_LEFT, MIDDLE, RIGHT, X1, X2 as Mouse0 (left), Mouse2 (middle), Mouse1 (right), Mouse3, Mouse4.
KeyCode FromMouseButton(int button);

}  // namespace SdlKeys

}  // namespace platform
