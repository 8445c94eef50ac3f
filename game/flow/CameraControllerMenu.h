#pragma once

#include "game/flow/TouchOrbitCamera.h"

// The menu scene's touch orbit camera: as the ride's, but it starts from the pitch and yaw of its own
// placement, so the view the scene was laid out with is the first one seen.
class CameraControllerMenu final : public TouchOrbitCamera {
public:
    void Start() override;

    static void Reflect(platform::TypeBuilder<CameraControllerMenu>& t);
};
