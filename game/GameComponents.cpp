#include "game/GameComponents.h"

#include "game/city/CityBuilder.h"
#include "game/flow/CameraController.h"
#include "game/flow/CameraControllerMenu.h"
#include "platform/reflect/TypeRegistry.h"

void GameComponents::Register(platform::TypeRegistry& registry) {
    registry.Register<CameraController>("CameraController");
    registry.Register<CameraControllerMenu>("CameraControllerMenu");
    registry.Register<CityBuilder>("CityBuilder");
}
