// An object template as a user might share it, alone in an asset folder (it may name itself or other
// templates there): read, then instantiated into a scene. A bad template must be refused with an error
// and leave nothing half-read behind. A good one survives a round trip: its instance written back as a
// template (before Awake), read and instantiated, writes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/AppComponents.h"
#include "fuzz/FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneWriter.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace {

// An instance made in a creation batch, written as a template before its Awake runs.
std::optional<std::string> InstantiateAndWrite(platform::Scene& scene, const platform::DataTemplate& tpl) {
    scene.BeginCreationBatch();
    platform::GameObject& root = scene.Instantiate(tpl);
    platform::Json out;
    std::string refused;
    const bool written = platform::SceneWriter().WriteTemplate(root, out, refused);
    scene.EndCreationBatch();
    if (!written) return std::nullopt;
    return out.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzTempDir dir("template");
    static const bool ready = [] {
        platform::Log::SetStderrEnabled(false);
        AppComponents::Register(platform::TypeRegistry::Global());
        return true;
    }();
    (void)ready;
    dir.Clear();
    dir.Write("templates/fuzz.json", data, size);

    platform::AssetLibrary library(dir.path(), platform::TypeRegistry::Global());
    std::string error;
    const platform::DataTemplate* tpl = library.LoadTemplate("@templates/fuzz.json", error);
    if (!tpl) {
        if (library.templateCount() != 0) std::abort();  // a refused load keeps nothing it read
        return 0;
    }
    platform::Engine engine;
    const std::optional<std::string> first = InstantiateAndWrite(engine.scene(), *tpl);
    if (!first) return 0;
    dir.Write("templates/again.json", reinterpret_cast<const std::uint8_t*>(first->data()), first->size());
    const platform::DataTemplate* again = library.LoadTemplate("@templates/again.json", error);
    if (!again || InstantiateAndWrite(engine.scene(), *again) != first) std::abort();  // reads back the same
    return 0;
}
