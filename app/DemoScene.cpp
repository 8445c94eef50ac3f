/*
 * Creates four root objects and one child, and gives each root a DemoMover with different fields
 * set. Whatever is not set here keeps the component's own default.
 */
#include "app/DemoScene.h"

#include "game/demo/DemoMover.h"
#include "platform/scene/Scene.h"

using platform::Vector3;

void DemoScene::Build(platform::Scene& scene) {
    auto& mover = scene.CreateGameObject("Mover").AddComponent<DemoMover>();
    mover.motion = DemoMotion{Vector3::right(), 2.0f};
    mover.throttleKey = platform::KeyCode::W;

    auto& spinner = scene.CreateGameObject("Spinner");
    spinner.transform().setPosition({0.0f, 1.0f, 5.0f});
    spinner.AddComponent<DemoMover>().spinSpeed = 90.0f;

    auto& pivot = scene.CreateGameObject("Pivot");
    pivot.AddComponent<DemoMover>().spinSpeed = 45.0f;
    // Has no DemoMover: as a child of the pivot it is carried round, so its world position changes
    // while its local position stays put.
    auto& satellite = scene.CreateGameObject("Satellite", &pivot.transform());
    satellite.transform().setLocalPosition({3.0f, 0.0f, 0.0f});

    auto& wanderer = scene.CreateGameObject("Wanderer");
    wanderer.transform().setPosition({-5.0f, 0.0f, 0.0f});
    auto& walk = wanderer.AddComponent<DemoMover>();
    walk.motion = DemoMotion{Vector3::forward(), 1.5f};
    walk.wander = 180.0f;
}
