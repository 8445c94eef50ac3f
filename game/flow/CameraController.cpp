/*
 * Adds no fields; reflection takes those of the base camera.
 */
#include "game/flow/CameraController.h"

#include "platform/reflect/TypeBuilder.h"

void CameraController::Reflect(platform::TypeBuilder<CameraController>& t) { t.Base<TouchOrbitCamera>(); }
