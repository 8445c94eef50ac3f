#pragma once

#include "game/flow/TouchOrbitCamera.h"

// The ride scene's touch orbit camera, on the main camera; the game gives it the spawned player. It
// starts level on the pivot's negative Z side, looking along positive Z.
class CameraController final : public TouchOrbitCamera {
public:
    static void Reflect(platform::TypeBuilder<CameraController>& t);
};
