// An object template as a user might share it, alone in an asset folder (it may name itself or other
// templates there): read, then instantiated twice into a scene. A bad template must be refused with an
// error and leave nothing half-read behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AppComponents.h"
#include "fuzz/FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/data/AssetLibrary.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Engine.h"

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
    platform::Scene& scene = engine.scene();
    scene.Instantiate(*tpl);
    scene.Instantiate(*tpl);
    return 0;
}
