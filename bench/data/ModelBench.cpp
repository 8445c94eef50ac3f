// Model files: reading a 500,000-triangle ground from a .glb, checked and turned into the engine's frame
// (target under 150 ms); and a mesh of 400,000 one-triangle primitives (about 19 MB, target about a
// second), whose reading must grow with the file, not with its square.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/PeakMemory.h"
#include "platform/data/AssetLibrary.h"
#include "tests/data/GltfTestFile.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPrimitives = 400'000;

// One triangle, repeated as every primitive of one mesh, all reading the same accessors.
std::vector<unsigned char> ManyPrimitives(std::size_t count) {
    gltftest::GltfMesh triangle;
    triangle.name = "Shards";
    triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    triangle.indices = {0, 1, 2};
    gltftest::GltfModel model = gltftest::GltfModel::Of({triangle});
    platform::Json& primitives = model.document["meshes"][0]["primitives"];
    const platform::Json one = primitives[0];
    for (std::size_t i = 1; i < count; ++i) primitives.push_back(one);
    return model.Glb();
}

struct GeneratedModel {
    fs::path dir = fs::temp_directory_path() / ("pelmora-bench-model-" + std::to_string(::getpid()));
    GeneratedModel() {
        const auto ground = gltftest::GltfModel::Of({gltftest::Grid("Ground", 500, 250.0f)});
        gltftest::GltfModel::Write(dir / "models/ground.glb", ground.Glb());
        gltftest::GltfModel::Write(dir / "models/shards.glb", ManyPrimitives(kPrimitives));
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

void BM_ReadManyPrimitives(benchmark::State& state) {
    static const GeneratedModel model;
    std::size_t triangles = 0;
    bench::ResetPeak();  // the generated file's own making is not the reader's
    const double before = bench::ResidentMB();
    for (auto _ : state) {
        platform::AssetLibrary library(model.dir);
        std::string error;
        const auto mesh = library.LoadModelMesh("@models/shards.glb#Shards", error);
        if (!mesh) state.SkipWithError(error.c_str());
        triangles = mesh ? mesh->indices.size() / 3 : 0;
    }
    state.counters["primitives"] = double(kPrimitives);
    state.counters["triangles"] = double(triangles);
    state.counters["file MB"] = double(fs::file_size(model.dir / "models/shards.glb")) / 1e6;
    state.counters["reading MB"] = bench::PeakMB() - before;
}
BENCHMARK(BM_ReadManyPrimitives)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
