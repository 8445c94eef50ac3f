/*
 * Loads scenes in two stages, so that bad input is refused before the running scene is touched. A
 * load first gets checked data from the library, then Swap hands the engine a callback that builds
 * the scene from it. The callback notes what it built, and OnSceneLoaded makes those notes the
 * source for later reloads once the engine reports that same scene.
 */
#include "platform/data/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/data/Quoted.h"
#include "platform/scene/Engine.h"

namespace platform {

SceneManager::SceneManager(Engine& engine, std::filesystem::path assetsRoot)
    : engine_(engine), library_(std::move(assetsRoot)) {
    library_.setCreationLimits(engine.creationLimits());
}

bool SceneManager::LoadSceneList(std::string& error) {
    listLoaded_ = list_.Load(library_, error);
    return listLoaded_;
}

bool SceneManager::LoadScene(std::string_view name, std::string& error, const BeforeAwake& beforeAwake) {
    // A failed read leaves listLoaded_ false, so the next load by name tries the list again.
    if (!listLoaded_ && !LoadSceneList(error)) return false;
    const SceneListEntry* entry = list_.Find(name);
    if (!entry) {
        error = "no scene " + Quoted(name) + " in the scene list " + SceneList::kFile;
        return false;
    }
    std::shared_ptr<const SceneData> data = library_.LoadSceneAsset(entry->file, error);
    if (!data) return false;
    Swap(std::move(data), entry->name, beforeAwake);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    std::string error;
    if (LoadScene(name, error)) return true;
    Log::Error(error);
    return false;
}

bool SceneManager::LoadSceneFile(const std::filesystem::path& file, std::string& error,
                                 const BeforeAwake& beforeAwake) {
    std::shared_ptr<const SceneData> data = library_.LoadSceneFile(file, error);
    if (!data) return false;
    // The stem names the scene: tracks/oval.json runs as oval.
    Swap(std::move(data), file.stem().string(), beforeAwake);
    return true;
}

bool SceneManager::ReloadActiveScene(std::string& error) {
    if (!activeData_) {
        error = "the active scene " + Quoted(activeSceneName()) + " was not loaded from a file and cannot be reloaded";
        return false;
    }
    // Shares the data already checked, so the file is not read again and later edits to it do not
    // show. The first load's hook runs again too.
    Swap(activeData_, activeSceneName(), activeHook_);
    return true;
}

bool SceneManager::ReloadActiveScene() {
    std::string error;
    if (ReloadActiveScene(error)) return true;
    Log::Error(error);
    return false;
}

const std::string& SceneManager::activeSceneName() const { return engine_.scene().name(); }

void SceneManager::Swap(std::shared_ptr<const SceneData> data, std::string name, BeforeAwake beforeAwake) {
    // The callback may run after the caller has returned, so it owns the name and hook and shares
    // the data.
    engine_.RequestSceneChange([this, data = std::move(data), name = std::move(name), hook = std::move(beforeAwake)] {
        auto observed = [this, &name, &hook](Scene& scene) {
            if (observer_) observer_(name, scene);
            if (hook) hook(scene);
        };
        std::unique_ptr<Scene> scene = SceneBuilder::Build(*data, &engine_, name, &library_.settings(), observed);
        built_ = scene.get();
        builtData_ = data;
        builtHook_ = hook;
        return scene;
    });
}

void SceneManager::OnSceneLoaded(Engine&, Scene& scene) {
    // A scene that Swap did not build does not match built_, so the data and hook are cleared and
    // a reload of it is refused.
    const bool ours = &scene == built_;
    activeData_ = ours ? std::move(builtData_) : nullptr;
    activeHook_ = ours ? std::move(builtHook_) : BeforeAwake();
    built_ = nullptr;
    builtData_.reset();
    builtHook_ = {};
}

}  // namespace platform
