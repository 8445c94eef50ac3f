/*
 * Loads the kit scene from the asset folder for each test and lets the test find objects by path
 * and start riding a chosen vehicle. Component types are registered once per suite, before the
 * first load. SetUp then loads the scene and steps one frame, so test bodies begin with a scene
 * that has already run. Ride makes its choice through the scene's own VehicleSwitchKeys and
 * returns that vehicle's controller.
 */
#pragma once

// The kit's test scene loaded from its file, as the game loads it, stepped headlessly.

#include <filesystem>
#include <memory>
#include <string>

#include "kit/TollanComponents.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/vehicle_selection/VehicleSwitchKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/EngineScenario.h"

namespace tollan_test {

class KitSceneScenario : public EngineScenario {
protected:
    static void SetUpTestSuite() {
        platform::TypeRegistry& r = platform::TypeRegistry::Global();
        Tollan::TollanComponents::Register(r);
        platform::PhysicsComponents::Register(r);
        platform::AudioComponents::Register(r);
        platform::RenderComponents::Register(r);
        platform::UiComponents::Register(r);
    }
    void SetUp() override {
        EngineScenario::SetUp();
        // The engine takes ownership; scenes only borrows the system.
        scenes = &engine.AddSystem(
            std::make_unique<platform::SceneManager>(engine, std::filesystem::path(PELMORA_SOURCE_DIR) / "assets"));
        std::string error;
        ASSERT_TRUE(scenes->LoadScene("kit", error)) << error;
        Frame();
    }
    // Searched anew on each call, so it stays right after a reload.
    Tollan::VehicleSwitchKeys& keys() { return *engine.scene().FindFirstObjectOfType<Tollan::VehicleSwitchKeys>(); }
    // By path, switched off or not.
    platform::GameObject& Object(const std::string& path) {
        for (const auto& o : engine.scene().objects())
            if (o->transform().path() == path) return *o;
        ADD_FAILURE() << "no object " << path;
        return *engine.scene().objects().front();
    }
    // Rides vehicle `index` from start point `start` (both counted from 0).
    Tollan::RB_Controller& Ride(int index, int start = 0) {
        keys().SelectStartPoint(start);
        keys().Select(index);
        Frame();
        return *keys().vehicles[std::size_t(index)]->GetComponent<Tollan::RB_Controller>();
    }

    platform::SceneManager* scenes = nullptr;
};

}  // namespace tollan_test
