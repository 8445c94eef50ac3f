#include "game/GameComponents.h"

#include "game/demo/DemoMover.h"
#include "game/flow/CameraController.h"
#include "game/flow/CameraControllerMenu.h"
#include "game/hud/SpeedReadout.h"
#include "platform/reflect/TypeRegistry.h"

void GameComponents::Register(platform::TypeRegistry& registry) {
    registry.Register<CameraController>("CameraController");
    registry.Register<CameraControllerMenu>("CameraControllerMenu");
    registry.Register<SpeedReadout>("SpeedReadout");
    registry.Register<DemoMover>(DemoMover::kTypeName);
}
