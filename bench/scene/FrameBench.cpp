// A frame of 1,000 objects with Update hooks: time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

class Spinner : public platform::Behaviour {
public:
    void Update() override { transform().Rotate(platform::Vector3::up(), 90.0f * 0.016f, platform::Space::World); }
    void FixedUpdate() override { speed_ += 0.01f; }

private:
    float speed_ = 0.0f;
};

void BM_FrameWithThousandObjects(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    platform::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto& go = engine.scene().CreateGameObject("Spinner");
        go.AddComponent<Spinner>();
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // warm up: Start, first fixed steps

    std::uint64_t frames = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations.count()) / double(frames ? frames : 1);
}
BENCHMARK(BM_FrameWithThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
