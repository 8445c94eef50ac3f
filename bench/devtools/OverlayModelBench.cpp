// Frames of the ride scene with the developer overlay's models at work: eight values of the bike
// plotted and every row of its controller read, as the overlay does each frame it is shown. Time per
// frame and heap allocations per frame (none once the plots run).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/SceneSetup.h"
#include "bench/FrameRun.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/devtools/ComponentFields.h"
#include "platform/devtools/LivePlots.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/rig/RigSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

namespace {

// The model half of the overlay's frame, after the late step like the overlay.
class OverlayModels final : public platform::EngineSystem {
public:
    platform::LivePlots plots;
    platform::ComponentFields inspector;
    double sum = 0.0;

    void OnLateUpdate(platform::Engine&) override {
        plots.Sample(platform::Time::time());
        inspector.Refresh();
        double values[4];
        for (const platform::FieldRow& row : inspector.rows())
            if (inspector.Read(row, values)) sum += values[0];
    }
};

void BM_RideFrameWithOverlayModels(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::InputSystem>());
    engine.AddSystem(std::make_unique<platform::UiSystem>());
    engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    engine.AddSystem(std::make_unique<platform::RigSystem>());
    RunOptions options;
    options.sceneSource = RunOptions::SceneSource::Named;
    options.scene = "track";
    std::string error;
    if (!SceneSetup::Load(options, engine, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<platform::Component*> bikes;
    if (const platform::ComponentType* type = platform::TypeRegistry::Global().Find("Kestrel.KestrelBikeController"))
        platform::TypeRegistry::FindComponents(engine.scene(), *type, bikes);
    if (bikes.empty()) {
        state.SkipWithError("the ride scene has no bike");
        return;
    }
    auto& models = engine.AddSystem(std::make_unique<OverlayModels>());
    models.inspector.Inspect(bikes.front());
    for (const platform::FieldRow& row : models.inspector.rows())
        if (row.columns() > 0 && models.plots.channels().size() < platform::LivePlots::kMaxChannels)
            models.plots.Add(*bikes.front(), row.path, error);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);  // warm up: Start, first contacts

    bench::RunFrames(state, engine, 1, 1.0f / 60.0f, "on the overlay's model path");
    state.counters["rows"] = double(models.inspector.rows().size());
    state.counters["plots"] = double(models.plots.channels().size());
    benchmark::DoNotOptimize(models.sum);
}
BENCHMARK(BM_RideFrameWithOverlayModels)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
