#pragma once

#include "platform/scene/EngineSystem.h"

// Escape steps back: from any scene of the scene list to its first scene (the menu), and from the
// first scene, or from a scene file opened on its own, out of the game.
class EscapeKey final : public platform::EngineSystem {
public:
    void OnAfterUpdate(platform::Engine& engine) override;
};
