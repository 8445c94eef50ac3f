// A scene file as a user might share it: read, checked, built into a running engine (Awake, Start) and
// stepped for a few frames. A bad file must be refused with an error, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppComponents.h"
#include "fuzz/FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzTempDir dir("scene");
    static const bool ready = [] {
        platform::Log::SetStderrEnabled(false);
        AppComponents::Register(platform::TypeRegistry::Global());
        return true;
    }();
    (void)ready;
    dir.Clear();
    const auto file = dir.Write("scene.json", data, size);

    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::InputSystem>());
    engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    auto& scenes = engine.AddSystem(std::make_unique<platform::SceneManager>(engine, PELMORA_ASSET_DIR));
    std::string error;
    if (!scenes.LoadSceneFile(file, error)) return 0;
    for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0f / 60.0f);
    return 0;
}
