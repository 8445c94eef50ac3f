// AddSkidMark on a sliding wheel: time per call and heap allocations per call, the per-frame upload, and
// the resident memory of a fleet of bikes that lay no marks.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/PeakMemory.h"
#include "bike/SkidmarkController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "tests/bike/KestrelRig.h"

namespace {

using Kestrel::SkidmarkController;
using platform::Vector3;

// A bike's first mark allocates its slot map once; the timed part starts after it.
SkidmarkController& MakeSkidmarks(platform::Engine& engine) {
    platform::Log::SetStderrEnabled(false);
    auto& s = engine.scene().CreateGameObject("Skidmarks").AddComponent<SkidmarkController>();
    engine.Frame(1.0f / 60.0f);
    s.AddSkidMark(Vector3{0, -100, 0}, Vector3::up(), 1.0f, -1);
    return s;
}

// Two wheels around a circle, one section stored each call (0.3 m apart), wrapping the ring many times.
void BM_AddSkidMark(benchmark::State& state) {
    platform::Engine engine;
    SkidmarkController& skid = MakeSkidmarks(engine);
    const Vector3 up = Vector3::up();
    int front = -1, rear = -1;
    float z = 0.0f;
    std::uint64_t calls = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        z += 0.3f;
        if (z > 1000.0f) z = 0.0f;
        front = skid.AddSkidMark(Vector3{0, 0, z + 1.4f}, up, 0.5f, front);
        rear = skid.AddSkidMark(Vector3{0, 0, z}, up, 0.5f, rear);
        benchmark::DoNotOptimize(front);
        benchmark::DoNotOptimize(rear);
        calls += 2;
    }
    state.counters["allocs_per_call"] = double(allocations.count()) / double(calls ? calls : 1);
    state.SetItemsProcessed(std::int64_t(calls));
}
BENCHMARK(BM_AddSkidMark);

// The too-close path that most frames of a slow slide take.
void BM_AddSkidMarkTooClose(benchmark::State& state) {
    platform::Engine engine;
    SkidmarkController& skid = MakeSkidmarks(engine);
    const int last = skid.AddSkidMark(Vector3{}, Vector3::up(), 1.0f, -1);
    bench::AllocationScope allocations;
    std::uint64_t calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(skid.AddSkidMark(Vector3{0, 0, 0.1f}, Vector3::up(), 1.0f, last));
        ++calls;
    }
    state.counters["allocs_per_call"] = double(allocations.count()) / double(calls ? calls : 1);
}
BENCHMARK(BM_AddSkidMarkTooClose);

// A frame in which both wheels add a section, with the whole-array upload after the frame updates.
void BM_FrameWithSkidmarkUpload(benchmark::State& state) {
    platform::Engine engine;
    SkidmarkController& skid = MakeSkidmarks(engine);
    int front = -1, rear = -1;
    float z = 0.0f;
    auto addPair = [&] {
        z = z > 1000.0f ? 0.0f : z + 0.3f;
        front = skid.AddSkidMark(Vector3{0, 0, z + 1.4f}, Vector3::up(), 0.5f, front);
        rear = skid.AddSkidMark(Vector3{0, 0, z}, Vector3::up(), 0.5f, rear);
    };
    for (int i = 0; i < 3; ++i) {  // warm up: first upload and fixed bounds
        addPair();
        engine.Frame(1.0f / 60.0f);
    }
    std::uint64_t frames = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        addPair();
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations.count()) / double(frames ? frames : 1);
}
BENCHMARK(BM_FrameWithSkidmarkUpload)->Unit(benchmark::kMicrosecond);

// Whole bikes held in the air (no ground, so no marks) for a few frames: what each costs resident, and
// the peak of the process while the fleet is built and run. Run one size per process
// (--benchmark_filter=BM_FleetWithoutMarks/4000/): a later size reuses the heap an earlier one freed.
void BM_FleetWithoutMarks(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    const int bikes = int(state.range(0));
    double perBike = 0.0, peak = 0.0;
    int marks = 0;
    for (auto _ : state) {
        bench::ResetPeak();
        const double before = bench::ResidentMB();
        {
            platform::Engine engine;
            for (int i = 0; i < bikes; ++i)
                kestrel_test::BuildBike(engine.scene(), Vector3{float(i % 64) * 20.0f, 50.0f, float(i / 64) * 20.0f});
            for (int f = 0; f < 3; ++f) engine.Frame(1.0f / 60.0f);
            perBike = (bench::ResidentMB() - before) * 1024.0 / double(bikes);
            peak = bench::PeakMB();
            std::vector<SkidmarkController*> skids;
            engine.scene().FindObjectsOfType(skids);
            for (const SkidmarkController* s : skids) marks += s->currentMarkIndex();
        }
    }
    state.counters["resident_KiB_per_bike"] = perBike;
    state.counters["peak_MiB"] = peak;
    state.counters["sections_laid"] = double(marks);
}
BENCHMARK(BM_FleetWithoutMarks)->Arg(500)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
