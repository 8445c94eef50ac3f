#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Engine;
class FieldSettings;
class Scene;
struct SceneData;

// Makes a live scene from checked scene data. The whole scene is one creation batch: settings from
// the command line are applied and beforeAwake runs once every object exists, and only then do Awake
// and OnEnable run.
namespace SceneBuilder {

using BeforeAwake = std::function<void(Scene&)>;

std::unique_ptr<Scene> Build(const SceneData& data, Engine* engine, std::string name, const FieldSettings* settings,
                             const BeforeAwake& beforeAwake = {});

}  // namespace SceneBuilder

}  // namespace platform
