/*
 * Registers the game's component types, adds the scene manager and hands it the --set overrides,
 * then builds or loads the first scene. Overrides are parsed before that scene exists, and one
 * that fits nothing is held back by the settings and read once the scene stands.
 */
#include "app/SceneSetup.h"

#include <memory>

#include "app/AppComponents.h"
#include "app/DemoScene.h"
#include "platform/core/Printable.h"
#include "platform/data/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace {

bool ReadSettings(const RunOptions& options, platform::FieldSettings& settings, std::string& error) {
    for (const std::string& assignment : options.sets)
        if (!settings.AddAssignment(assignment, error)) {
            error = "--set " + platform::Printable::Text(assignment) + ": " + error;
            return false;
        }
    return true;
}

// The demo is built past the scene manager, so the overrides are applied by hand here. That
// happens inside the creation batch, so that the objects take them before Awake.
void BuildDemo(platform::Engine& engine, const platform::FieldSettings& settings) {
    engine.SetScene(std::make_unique<platform::Scene>(&engine, DemoScene::kName));
    platform::Scene& scene = engine.scene();
    scene.BeginCreationBatch();
    DemoScene::Build(scene);
    settings.ApplyTo(scene);
    scene.EndCreationBatch();
}

bool Build(const RunOptions& options, platform::Engine& engine, platform::SceneManager& scenes, std::string& error) {
    switch (options.sceneSource) {
        case RunOptions::SceneSource::Named: return scenes.LoadScene(options.scene, error);
        case RunOptions::SceneSource::File: return scenes.LoadSceneFile(options.scene, error);
        // Default and Demo leave the switch for the built-in scene, which has no way to report a
        // failure.
        case RunOptions::SceneSource::Default:
        case RunOptions::SceneSource::Demo: break;
    }
    BuildDemo(engine, scenes.library().settings());
    return true;
}

}  // namespace

bool SceneSetup::Load(const RunOptions& options, platform::Engine& engine, std::string& error) {
    AppComponents::Register(platform::TypeRegistry::Global());
    // The game's components load further scenes through it; the overrides stay in force for them.
    auto& scenes = engine.AddSystem(std::make_unique<platform::SceneManager>(engine, PELMORA_ASSET_DIR));
    platform::FieldSettings& settings = scenes.library().settings();
    if (!ReadSettings(options, settings, error)) return false;
    // A value that fits no component of the first scene refuses the run once, not once per component.
    settings.HoldFailures(true);
    if (!Build(options, engine, scenes, error)) return false;
    // Loading can succeed while an override failed, so the held failure is read separately; when
    // none was held, error ends up empty and Load succeeds.
    error = settings.heldFailure();
    settings.HoldFailures(false);
    return error.empty();
}

std::string SceneSetup::Label(const RunOptions& options) {
    using Source = RunOptions::SceneSource;
    if (options.sceneSource == Source::Named) return "scene " + options.scene;
    if (options.sceneSource == Source::File) return "scene file " + options.scene;
    return std::string("scene ") + DemoScene::kName;
}
