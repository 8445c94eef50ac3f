#pragma once

#include "game/GameComponents.h"
#include "platform/reflect/TypeRegistry.h"

// The game's types in the process's registry, as the game has them: references of registered types
// are cleared when their targets go, so a test that destroys objects sees what a scene would.
inline void RegisterGameTypes() {
    static const bool registered = (GameComponents::Register(platform::TypeRegistry::Global()), true);
    (void)registered;
}
