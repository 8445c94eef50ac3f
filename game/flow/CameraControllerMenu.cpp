#include "game/flow/CameraControllerMenu.h"

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"

void CameraControllerMenu::Start() {
    TouchOrbitCamera::Start();
    const platform::Vector3 angles = transform().eulerAngles();
    // Read back in 0..360, a camera tilted up by 10 degrees reads 350; stored as -10 so that the first
    // drag moves from there instead of jumping to a pitch limit.
    rotationY = platform::Mathf::DeltaAngle(0.0f, angles.x);
    rotationX = angles.y;
}

void CameraControllerMenu::Reflect(platform::TypeBuilder<CameraControllerMenu>& t) { t.Base<TouchOrbitCamera>(); }
