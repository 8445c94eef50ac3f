// Model files: reading a 500,000-triangle ground from a .glb, checked and turned into the engine's frame
// (target under 150 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "platform/data/AssetLibrary.h"
#include "tests/data/GltfTestFile.h"

namespace {

namespace fs = std::filesystem;

struct GeneratedModel {
    fs::path dir = fs::temp_directory_path() / ("pelmora-bench-model-" + std::to_string(::getpid()));
    GeneratedModel() {
        // 500 cells a side with two triangles each make 500 * 500 * 2 = 500,000 triangles.
        const auto ground = gltftest::GltfModel::Of({gltftest::Grid("Ground", 500, 250.0f)});
        gltftest::GltfModel::Write(dir / "models/ground.glb", ground.Glb());
    }
    ~GeneratedModel() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_ReadGroundModel(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count; the
    // static keeps the model from being generated again.
    static const GeneratedModel model;
    std::size_t triangles = 0;
    for (auto _ : state) {
        // A new library each time, so nothing an earlier one holds can shorten the read.
        platform::AssetLibrary library(model.dir);
        std::string error;
        const auto mesh = library.LoadModelMesh("@models/ground.glb#Ground", error);
        if (!mesh) state.SkipWithError(error.c_str());
        // Three indices make one triangle.
        triangles = mesh ? mesh->indices.size() / 3 : 0;
    }
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_ReadGroundModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
