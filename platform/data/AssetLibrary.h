#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/DataTemplate.h"
#include "platform/data/FieldSettings.h"
#include "platform/data/ModelLimits.h"
#include "platform/data/SceneData.h"
#include "platform/mesh/ModelMesh.h"
#include "platform/scene/CreationLimits.h"

namespace platform {

class JsonPath;
class TypeRegistry;

// The assets folder: object templates and model files read once and kept (live components point at
// them), scene files read on demand, and the command line's field settings that everything built from
// them gets.
//
// Asset paths are relative to the folder ("templates/bikes/sport.json"; files write "@templates/...").
// A path that is absolute, leaves the folder through "..", or leads out of it through a link is refused.
// Loading is all or nothing: when a file or anything it includes is refused, no template or model read
// on the way is kept and the error line names the file at fault.
//
// Every load is bounded: files are at most kMaxFileBytes, templates include one another at most
// creationLimits().maxDepth deep, and one load makes at most creationLimits().maxObjects objects and
// components in all the trees it reads. Templates that fields merely point at are read after the file
// that points at them rather than inside it, so a chain of them never deepens the stack. Model files
// have limits of their own (modelLimits()).
class AssetLibrary {
public:
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(128) << 20;

    explicit AssetLibrary(std::filesystem::path root);
    AssetLibrary(std::filesystem::path root, const TypeRegistry& registry);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;
    ~AssetLibrary();

    const std::filesystem::path& root() const { return root_; }
    const TypeRegistry& registry() const { return registry_; }
    const CreationLimits& creationLimits() const { return limits_; }
    void setCreationLimits(const CreationLimits& limits) { limits_ = limits; }
    FieldSettings& settings() { return settings_; }
    const FieldSettings& settings() const { return settings_; }
    // Templates kept (read and ready).
    std::size_t templateCount() const { return templates_.size(); }
    // Model files kept.
    std::size_t modelCount() const { return models_.size(); }
    // What a model file read from now on may ask for.
    ModelLimits& modelLimits() { return modelLimits_; }

    // "@templates/x.json" or "templates/x.json"; nullptr with one error line "FILE: /pointer: what".
    const DataTemplate* LoadTemplate(std::string_view reference, std::string& error);
    // "@models/track.glb#Ground" (or without the "@"): that mesh of a glTF 2.0 model file, the file read
    // once and its meshes shared; a file of one mesh may leave out "#Name". nullptr with one error line.
    // File names cannot hold '#': the first one starts the mesh name.
    std::shared_ptr<const ModelMesh> LoadModelMesh(std::string_view reference, std::string& error);
    // A scene file under the folder (from the scene list).
    std::shared_ptr<const SceneData> LoadSceneAsset(std::string_view assetPath, std::string& error);
    // A scene file anywhere (--scene-file); error lines name it as given.
    std::shared_ptr<const SceneData> LoadSceneFile(const std::filesystem::path& file, std::string& error);

    // The file of an asset path and its canonical key ("templates/x.json"); false with a reason.
    bool Resolve(std::string_view assetPath, std::filesystem::path& file, std::string& key, std::string& error) const;
    // The whole text of a file of at most kMaxFileBytes; false with a reason ("is a folder, not a file").
    static bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error);
    // The whole of a file of at most maxBytes; false with a reason.
    static bool ReadBytes(const std::filesystem::path& file, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                          std::string& error);

    // For the file readers, inside a load (they throw LoadError). Include wants a template it can copy
    // now (one that is still being read includes itself), read with its root at this level of objects;
    // Refer takes one that a field merely points at.
    const DataTemplate& Include(std::string_view reference, const JsonPath& where, int level);
    const DataTemplate& Refer(std::string_view reference, const JsonPath& where);
    // Counts objects and components the load makes; refuses the load past the limit.
    void Count(std::size_t made, const JsonPath& where);
    // "models/track.glb#Ground", inside a load.
    std::shared_ptr<const ModelMesh> ModelMeshAt(std::string_view reference, const JsonPath& where);

private:
    DataTemplate& Open(std::string_view reference, const JsonPath& where);
    void ReadTemplateFile(DataTemplate& tpl, int level);
    // The templates fields pointed at during the load, one after the other.
    void ReadReferred();
    using ModelMeshes = std::vector<std::shared_ptr<const ModelMesh>>;
    const ModelMeshes& OpenModel(std::string_view path, const JsonPath& where, std::string& key);
    std::shared_ptr<const SceneData> ReadSceneFile(const std::filesystem::path& file, std::string shownName,
                                                   std::string& error);
    // Runs a top-level load; on failure forgets every template it added.
    template <typename F> bool Transaction(F&& load, std::string& error);

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    const TypeRegistry& registry_;
    FieldSettings settings_;
    std::unordered_map<std::string, std::unique_ptr<DataTemplate>> templates_;
    std::vector<std::string> added_;            // keys added by the load in progress
    std::vector<std::string> referred_;         // keys of templates opened but not read yet
    std::vector<const DataTemplate*> reading_;  // template files being read, one inside the other
    CreationLimits limits_;
    std::size_t made_ = 0;  // objects and components the load in progress has made
    std::unordered_map<std::string, ModelMeshes> models_;
    ModelLimits modelLimits_;
    std::vector<std::string> addedModels_;  // model files read by the load in progress
    int depth_ = 0;
};

}  // namespace platform
