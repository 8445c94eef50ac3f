#pragma once

// Game-flow scenes run headless as the game runs them: every component type registered, the game's
// engine systems in the game's order, stored settings in a folder of their own.

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppComponents.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/rig/RigSystem.h"
#include "platform/services/PersistentSettings.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VirtualCameraSystem.h"
#include "tests/services/TempDir.h"
#include "tests/support/EngineScenario.h"

class FlowScenario : public EngineScenario {
protected:
    void SetUp() override {
        EngineScenario::SetUp();
        AppComponents::Register(platform::TypeRegistry::Global());
        platform::PersistentSettings::Configure(settingsDir.path());
    }

    static std::filesystem::path Source() { return PELMORA_SOURCE_DIR; }

    // The systems the game runs, the controls first; scenes come from assetsRoot.
    platform::SceneManager& Systems(const std::string& controls = "",
                                    const std::filesystem::path& assetsRoot = Source() / "assets") {
        Controls(controls);
        engine.AddSystem(std::make_unique<platform::UiSystem>());
        engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
        engine.AddSystem(std::make_unique<platform::RigSystem>());
        engine.AddSystem(std::make_unique<platform::VirtualCameraSystem>());
        scenes = &engine.AddSystem(std::make_unique<platform::SceneManager>(engine, assetsRoot));
        return *scenes;
    }
    // Loads tests/game/flow/scenes/NAME.json; edit runs on the built scene before anything wakes.
    void LoadFile(const std::string& name, const platform::SceneManager::BeforeAwake& edit = {}) {
        std::string error;
        ASSERT_TRUE(scenes->LoadSceneFile(Source() / "tests/game/flow/scenes" / (name + ".json"), error, edit))
            << error;
    }
    void LoadListed(const std::string& name) {
        std::string error;
        ASSERT_TRUE(scenes->LoadScene(name, error)) << error;
    }
    static void Store(int index) { platform::PersistentSettings::Instance().SetInt("SelectedCharacter", index); }
    static int Count(const std::string& text, platform::LogLevel level = platform::LogLevel::Debug) {
        return platform::Log::CountCaptured(text, level);
    }

    TempDir settingsDir;
    platform::SceneManager* scenes = nullptr;
};
