// Frames of 1,000 objects with Update hooks, and with routines started and finished on the way (a
// throttle cut at every gear change): time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/FrameRun.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"

namespace {

class Spinner : public platform::Behaviour {
public:
    void Update() override { transform().Rotate(platform::Vector3::up(), 90.0f * 0.016f, platform::Space::World); }
    void FixedUpdate() override { speed_ += 0.01f; }

private:
    float speed_ = 0.0f;
};

class Shifter : public platform::Behaviour {
public:
    bool canAccelerate = true;
    void Update() override {
        if (++frames_ % 10 == 0) StartCoroutine(Cut());
    }

private:
    platform::Routine Cut() {
        canAccelerate = false;
        co_await platform::WaitForSeconds(0.3f);
        canAccelerate = true;
    }
    int frames_ = 0;
};

template <typename C> void RunFrames(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    platform::Engine engine;
    for (int i = 0; i < 1000; ++i) engine.scene().CreateGameObject("Object").AddComponent<C>();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);  // warm up: Start, pools, wait lists

    bench::RunFrames(state, engine, 1, 1.0f / 60.0f, "on the frame path");
}

void BM_FrameWithThousandUpdates(benchmark::State& state) { RunFrames<Spinner>(state); }
void BM_FrameWithThousandRoutineStarts(benchmark::State& state) { RunFrames<Shifter>(state); }
BENCHMARK(BM_FrameWithThousandUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithThousandRoutineStarts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
