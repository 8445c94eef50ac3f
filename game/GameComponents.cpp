/*
 * Binds each of the game's component classes to the string that names it in scene files, with one
 * templated call per class on the registry the caller passes in. The bindings exist only once
 * Register has run, so it has to come before reading a scene that uses these names. Class and name
 * are given separately: renaming a class leaves existing scenes readable, while changing its
 * string breaks those that hold the old one. A new component needs its header included and a line
 * here.
 */
#include "game/GameComponents.h"

#include "game/ads/Banner1.h"
#include "game/ads/Inter1.h"
#include "game/city/CityBuilder.h"
#include "game/demo/DemoMover.h"
#include "game/flow/CameraController.h"
#include "game/flow/CameraControllerMenu.h"
#include "game/flow/CharacterNameLabel.h"
#include "game/flow/CharacterSelectionManager.h"
#include "game/flow/DummyPlayerFollower.h"
#include "game/flow/GameManager.h"
#include "game/flow/Readme.h"
#include "game/flow/ReplayButton.h"
#include "game/flow/RidePutBack.h"
#include "game/flow/SceneChanger.h"
#include "game/flow/SceneRestart.h"
#include "game/flow/Turntable.h"
#include "game/hud/SpeedReadout.h"
#include "game/services/InternetCheck.h"
#include "game/services/InternetFlowManager.h"
#include "game/services/ScreenshotManager.h"
#include "game/services/Toast.h"
#include "game/social/OpenInstagram.h"
#include "platform/reflect/TypeRegistry.h"

void GameComponents::Register(platform::TypeRegistry& registry) {
    registry.Register<CameraController>("CameraController");
    registry.Register<CameraControllerMenu>("CameraControllerMenu");
    registry.Register<GameManager>("GameManager");
    registry.Register<CharacterSelectionManager>("CharacterSelectionManager");
    registry.Register<SceneChanger>("SceneChanger");
    registry.Register<SceneRestart>("SceneRestart");
    registry.Register<DummyPlayerFollower>("DummyPlayerFollower");
    registry.Register<Readme>("Readme");
    registry.Register<Turntable>("Turntable");
    registry.Register<RidePutBack>("RidePutBack");
    registry.Register<CharacterNameLabel>("CharacterNameLabel");
    registry.Register<ReplayButton>("ReplayButton");
    registry.Register<Banner1>("Banner1");
    registry.Register<Inter1>("Inter1");
    registry.Register<InternetCheck>("InternetCheck");
    registry.Register<InternetFlowManager>("InternetFlowManager");
    registry.Register<ScreenshotManager>("ScreenshotManager");
    registry.Register<Toast>("Toast");
    registry.Register<OpenInstagram>("OpenInstagram");
    registry.Register<SpeedReadout>("SpeedReadout");
    // The name comes from the class's own constant, so it is changed in DemoMover, not here.
    registry.Register<DemoMover>(DemoMover::kTypeName);
    registry.Register<CityBuilder>("CityBuilder");
}
