// Frames of the demo scene with every transform of it traced to a file: time per frame and heap
// allocations per frame of the recorder (none once the run is going).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/SceneSetup.h"
#include "app/TraceRecorder.h"
#include "app/TraceSetup.h"
#include "bench/FrameRun.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace {

void BM_TracedDemoFrame(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    std::FILE* out = std::fopen("/dev/null", "w");
    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::InputSystem>());
    std::string error;
    if (!SceneSetup::Load(RunOptions{}, engine, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::string> traces;
    for (const char* object : {"Mover", "Spinner", "Pivot", "Pivot/Satellite", "Wanderer"})
        for (const char* property : {"position", "rotation", "eulerAngles", "forward"})
            traces.push_back(std::string(object) + ":transform." + property);
    std::vector<std::unique_ptr<TraceValue>> values;
    if (!TraceSetup::Build(traces, engine.scene(), values, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.AddSystem(std::make_unique<TraceRecorder>(std::move(values), out)).WriteHeader();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);  // warm up: Start, the file's buffer

    bench::RunFrames(state, engine, 1, 1.0f / 60.0f, "on the traced frame path");
    std::fclose(out);
}
BENCHMARK(BM_TracedDemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
