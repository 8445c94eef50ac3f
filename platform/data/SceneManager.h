#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneBuilder.h"
#include "platform/data/SceneList.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

class Engine;

// Scene loading for the game and the command line: by name from the build's scene list, from a file,
// and reloading the active scene. A file is read and checked when the load is asked for, so a bad
// file or an unknown name is refused at once with one error line and the current scene stays; the
// swap itself happens at the end of the running frame (at once between frames) and replaces every
// object. Components reach it through their engine: engine.GetSystem<SceneManager>().
class SceneManager final : public EngineSystem {
public:
    using BeforeAwake = SceneBuilder::BeforeAwake;

    // The library keeps the engine's creation limits as they are now.
    SceneManager(Engine& engine, std::filesystem::path assetsRoot);

    AssetLibrary& library() { return library_; }
    // Reads the scene list now (LoadScene also reads it on first use).
    bool LoadSceneList(std::string& error);
    const SceneList& sceneList() const { return list_; }

    // beforeAwake runs once the new scene's objects exist and the command line's settings are in,
    // before any Awake.
    bool LoadScene(std::string_view name, std::string& error, const BeforeAwake& beforeAwake = {});
    // As above; a refusal goes to the log as one error line.
    bool LoadScene(std::string_view name);
    bool LoadSceneFile(const std::filesystem::path& file, std::string& error, const BeforeAwake& beforeAwake = {});
    // Builds the active scene anew from the data it was loaded from (refused for a scene built in code).
    bool ReloadActiveScene(std::string& error);
    bool ReloadActiveScene();

    // Runs for every scene built from now on, with its name, once its objects exist and before the
    // load's own beforeAwake and any Awake (the app starts a ride's recording there). One at a time.
    using BuildObserver = std::function<void(const std::string& name, Scene&)>;
    void setBuildObserver(BuildObserver observer) { observer_ = std::move(observer); }

    // The running scene's name: its name in the scene list, or the file's stem.
    const std::string& activeSceneName() const;

    void OnSceneLoaded(Engine& engine, Scene& scene) override;

private:
    void Swap(std::shared_ptr<const SceneData> data, std::string name, BeforeAwake beforeAwake);

    Engine& engine_;
    AssetLibrary library_;
    SceneList list_;
    bool listLoaded_ = false;
    // What the running scene was built from, for reloads.
    std::shared_ptr<const SceneData> activeData_;
    BeforeAwake activeHook_;
    // The scene the last build made, until the engine reports it loaded.
    const Scene* built_ = nullptr;
    std::shared_ptr<const SceneData> builtData_;
    BeforeAwake builtHook_;
    BuildObserver observer_;
};

}  // namespace platform
