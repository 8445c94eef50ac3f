#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/data/Json.h"
#include "platform/data/ValueNames.h"
#include "platform/data/ValueWriter.h"

namespace platform {

class Component;
class GameObject;
class Scene;
class TypeRegistry;

// Writes live objects back as scene or template files that read back to the same objects: names, tags,
// layers, active flags, local placements, every registered component with its settings, references as
// paths and event wiring made by files. Objects made from templates are written out in full. A scene
// that cannot be written so (an unregistered component, a reference whose path two objects share, a
// template made by code) is refused with one line and nothing is written.
class SceneWriter final : public ValueNames {
public:
    SceneWriter();
    explicit SceneWriter(const TypeRegistry& registry);

    // { "fixedDeltaTime": ..., "objects": [ ... ] }
    bool WriteScene(const Scene& scene, Json& out, std::string& error);
    // One object, references relative to it.
    bool WriteTemplate(const GameObject& root, Json& out, std::string& error);
    // One component as an inspector shows it: settings, run-time state and properties, references as
    // paths in its scene. Never read back.
    bool Inspect(const Component& component, Json& out, std::string& error);
    // Written whole to a temporary file and renamed over file.
    static bool SaveScene(const Scene& scene, const std::filesystem::path& file, std::string& error);

    std::string ObjectRef(const GameObject& target) override;
    std::string ComponentRef(const Component& target) override;
    std::string TemplateRef(const ObjectTemplate& target) override;

private:
    Json WriteObject(const GameObject& object);
    Json WriteComponent(const Component& component);
    std::string PathOf(const GameObject& target);
    void CheckUnique(const GameObject& object);

    const TypeRegistry& registry_;
    ValueWriter values_;
    const Scene* scene_ = nullptr;
    const GameObject* root_ = nullptr;
    std::unordered_map<std::string, int> rootNames_;  // how many scene roots carry each name
};

}  // namespace platform
