/*
 * Turns scene data into a live Scene, setting the global fixed time step before any object exists.
 */
#include "platform/data/SceneBuilder.h"

#include "platform/core/Time.h"
#include "platform/data/SceneData.h"
#include "platform/scene/Scene.h"

namespace platform {

std::unique_ptr<Scene> SceneBuilder::Build(const SceneData& data, Engine* engine, std::string name,
                                           const FieldSettings* settings, const BeforeAwake& beforeAwake) {
    auto scene = std::make_unique<Scene>(engine, std::move(name));
    Time::setFixedDeltaTime(data.fixedDeltaTime);
    // Closed only after beforeAwake, so the hook can still change objects that have not woken.
    scene->BeginCreationBatch();
    data.tree.Build(*scene, nullptr, settings);
    if (beforeAwake) beforeAwake(*scene);
    scene->EndCreationBatch();
    return scene;
}

}  // namespace platform
