// A scene file as a user might share it: read, checked, built into a running engine (Awake, Start) and
// stepped for a few frames. A bad file must be refused with an error, never crash or hang. A good one
// survives a round trip: written back as it was built (before Awake), read again, it writes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/AppComponents.h"
#include "fuzz/FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/data/SceneWriter.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace {

struct Loaded {
    bool ok = false;
    std::optional<std::string> written;  // the scene as written before Awake, when it can be written
};

// Loads the file into a fresh engine and, when frames > 0, runs them.
Loaded Load(const std::filesystem::path& file, int frames) {
    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::InputSystem>());
    engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    auto& scenes = engine.AddSystem(std::make_unique<platform::SceneManager>(engine, PELMORA_ASSET_DIR));
    Loaded loaded;
    std::string error;
    loaded.ok = scenes.LoadSceneFile(file, error, [&](platform::Scene& scene) {
        platform::Json out;
        std::string refused;
        if (platform::SceneWriter().WriteScene(scene, out, refused)) loaded.written = out.dump();
    });
    for (int frame = 0; loaded.ok && frame < frames; ++frame) engine.Frame(1.0f / 60.0f);
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzTempDir dir("scene");
    static const bool ready = [] {
        platform::Log::SetStderrEnabled(false);
        AppComponents::Register(platform::TypeRegistry::Global());
        return true;
    }();
    (void)ready;
    dir.Clear();
    const Loaded first = Load(dir.Write("scene.json", data, size), 3);
    if (!first.ok || !first.written) return 0;

    const std::string& text = *first.written;
    const Loaded second =
        Load(dir.Write("again.json", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
    if (!second.ok || second.written != first.written) std::abort();  // written scenes read back the same
    return 0;
}
