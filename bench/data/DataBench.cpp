// Scene files and templates: loading a scene of 10,000 objects (target under 200 ms) and instantiating
// a 50-object template 1,000 times (target under 50 ms); reading a traced field allocates nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/FieldPath.h"
#include "platform/data/SceneBuilder.h"
#include "platform/scene/Scene.h"
#include "tests/data/DataTestTypes.h"

namespace {

namespace fs = std::filesystem;

// A folder of generated files, made once per program and removed at its end.
struct GeneratedAssets {
    // The process id in the name keeps benchmark runs going on at the same time out of each
    // other's folder.
    fs::path dir = fs::temp_directory_path() / ("pelmora-bench-data-" + std::to_string(::getpid()));
    GeneratedAssets() {
        fs::create_directories(dir / "templates");
        fs::create_directories(dir / "scenes");
    }
    ~GeneratedAssets() {
        // The overload that takes an error code reports a failed removal there instead of
        // throwing, which from a destructor would end the program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& Assets() {
    // Built on the first call and destroyed at normal program exit, so every caller gets the same
    // folder and the files outlast the benchmark that wrote them.
    static const GeneratedAssets assets;
    return assets.dir;
}

// One object as a scene writes it: a marker, and on every tenth a rig with records and references.
std::string Object(int i, const std::string& parentPath) {
    // The modulos spread the objects over a small grid: i = 20 gives position [3, 0.5, 7].
    std::string o = "{\"name\": \"O" + std::to_string(i) + "\", \"transform\": {\"position\": [" +
                    std::to_string(i % 17) + ", 0.5, " + std::to_string(i % 13) +
                    "]}, \"components\": [{\"type\": \"Marker\", \"id\": " + std::to_string(i) + "}";
    // Objects without a parent path get no rig, since the rotator reference needs a path to name.
    // In the large scene that leaves numbers 10, 20 to 90 under the first root, so 9 rigs per root
    // and 900 in all; the template passes no path and has none.
    if (i % 10 == 0 && !parentPath.empty())
        o += ", {\"type\": \"Test.Rig\", \"tuning\": {\"maxSpeed\": 50, \"gearSpeeds\": [1, 2, 3, 4]}, \"rotator\": "
             "\"#" +
             parentPath + "\", \"lamp\": null, \"wheels\": [{\"label\": \"f\", \"pivot\": \"#.\"}]}";
    // Closes only the components array. The object's own brace stays open so that the caller can
    // append children, and the caller must add the final brace.
    return o + "]";
}

// 100 roots of 99 children each.
void WriteLargeScene(const fs::path& file) {
    std::string text = "{\"objects\": [\n";
    int n = 0;
    for (int r = 0; r < 100; ++r) {
        // Taken before n moves on, so it matches the name Object gives this root: the second root
        // is number 100, and its children refer to "#O100".
        const std::string rootName = "O" + std::to_string(n);
        text += (r ? ",\n" : "") + Object(n++, "") + ", \"children\": [";
        for (int c = 0; c < 99; ++c) text += (c ? ", " : "") + Object(n++, rootName) + "}";
        text += "]}";
    }
    text += "\n]}\n";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before it is loaded.
    std::ofstream(file) << text;
}

// A root with 7 branches of 7 objects each.
void WriteTemplate(const fs::path& file) {
    // The root is number 0 and the rest count on from 1: 1 + 7 * (1 + 6) = 50 objects.
    std::string text = Object(0, "") + ", \"children\": [";
    int n = 1;
    for (int b = 0; b < 7; ++b) {
        text += (b ? ", " : "") + Object(n++, "") + ", \"children\": [";
        for (int c = 0; c < 6; ++c) text += (c ? ", " : "") + Object(n++, "") + "}";
        text += "]}";
    }
    text += "]}";
    std::ofstream(file) << text;
}

void BM_LoadScene10000Objects(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    datatest::RegisterTypes();
    const fs::path file = Assets() / "scenes/large.json";
    WriteLargeScene(file);
    // Made outside the loop, so setting up the library is not timed; each iteration covers reading
    // the file and building the scene from it.
    platform::AssetLibrary library(Assets());
    std::size_t objects = 0;
    for (auto _ : state) {
        std::string error;
        auto data = library.LoadSceneFile(file, error);
        if (!data) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto scene = platform::SceneBuilder::Build(*data, nullptr, "large", &library.settings());
        objects = scene->objects().size();
        // Tearing down the scene and its data happens with the clock stopped, so the result is
        // load time alone.
        state.PauseTiming();
        scene.reset();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadScene10000Objects)->Unit(benchmark::kMillisecond);

void BM_Instantiate50ObjectTemplate1000Times(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    datatest::RegisterTypes();
    WriteTemplate(Assets() / "templates/fifty.json");
    platform::AssetLibrary library(Assets());
    std::string error;
    // Loaded once before the loop, which keeps reading and parsing the file out of the
    // instantiation time.
    const platform::DataTemplate* tpl = library.LoadTemplate("templates/fifty.json", error);
    if (!tpl) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh scene for each iteration keeps instances from piling up, so every iteration
        // starts from the same state.
        auto scene = std::make_unique<platform::Scene>();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            scene->Instantiate(*tpl, platform::Vector3(float(i), 0, 0), platform::Quaternion());
        state.PauseTiming();
        objects = scene->objects().size();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

void BM_FieldPathRead(benchmark::State& state) {
    datatest::RegisterTypes();
    platform::FieldPath nested, property, element;
    std::string error;
    platform::FieldPath::Parse("Test.Rig.tuning.gearSpeeds[2]", nested, error);
    platform::FieldPath::Parse("Test.Rig.velocity", property, error);
    platform::FieldPath::Parse("Test.Rig.speeds[1]", element, error);
    datatest::Rig rig;
    double out[4];
    // Counting starts after the paths are parsed and the rig is built, so only allocations made
    // from the loop onwards count.
    bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nested.Read(rig, out));
        benchmark::DoNotOptimize(property.Read(rig, out));
        benchmark::DoNotOptimize(element.Read(rig, out));
    }
    // Each iteration does three reads, so the count is divided by three times the iterations.
    state.counters["allocs/read"] = double(allocations.count()) / double(3 * state.iterations());
}
BENCHMARK(BM_FieldPathRead);

}  // namespace

BENCHMARK_MAIN();
