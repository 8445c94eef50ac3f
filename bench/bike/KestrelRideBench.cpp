// Thousands of Kestrel bikes riding over a 100,000-triangle ground mesh, headless: one benchmark
// iteration is one simulated second (60 frames, 50 physics steps). Real time means an iteration takes
// under a second; heap allocations per frame once riding must be zero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/FrameRun.h"
#include "bench/KestrelRider.h"
#include "bench/RollingGround.h"
#include "bench/WeavingFleet.h"
#include "bike/BikerAnimationController.h"
#include "bike/KestrelComponents.h"
#include "bike/RagdollActivator.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/AssetLibrary.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/rig/RigConstraint.h"
#include "platform/rig/RigSystem.h"
#include "platform/scene/Engine.h"
#include "tests/bike/KestrelRig.h"

namespace {

using namespace platform;

void BM_KestrelBikesRiding(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const int bikes = int(state.range(0));
    Engine engine;
    Scene& scene = engine.scene();
    bench::BuildWeavingFleet(scene, bikes);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // settle and get going: Start, pools, marks

    // The simulation library allocates outside operator new; shown, not failed on: the compound shape of a
    // bike near the ground mesh rebuilds its contact list each step inside the library.
    const std::uint64_t libraryBefore = PhysicsWorld::simulationAllocationCount();
    bench::RunFrames(state, engine, 60, 1.0f / 60.0f, "on the riding path");
    state.counters["library_allocs_per_frame"] =
        double(PhysicsWorld::simulationAllocationCount() - libraryBefore) / double(60 * state.iterations());
    state.counters["bikes"] = bikes;
    state.counters["simulated_s_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_KestrelBikesRiding)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same ride on the bike template, each bike with its seated rider: pose targets every frame and
// the rider's constraint rig after the late step.
struct RiderField {
    std::vector<Kestrel::BikerAnimationController*> poses;
};

RiderField BuildRiders(Scene& scene, AssetLibrary& assets, int bikes) {
    std::string error;
    const DataTemplate* tpl = assets.LoadTemplate("templates/bikes/kestrel.json", error);
    if (!tpl) {
        Log::Error(error);
        std::abort();
    }
    const int perRow = int(std::ceil(std::sqrt(double(bikes))));
    Random random(7);
    RiderField field;
    for (int i = 0; i < bikes; ++i) {
        const Vector3 at{-500.0f + float(i % perRow) * 20.0f, 1.0f, -500.0f + float(i / perRow) * 20.0f};
        GameObject& root = scene.Instantiate(*tpl, at, Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0));
        root.GetComponent<Kestrel::BikeInputProvider>()->setEnabled(false);
        // Riding, not crashing, is what is measured here.
        root.GetComponent<Kestrel::RagdollActivator>()->impactThreshold = 1e9f;
        auto& rider = root.AddComponent<bench::KestrelRider>();
        rider.bike = root.GetComponent<Kestrel::KestrelBikeController>();
        rider.phase = random.Range(0.0f, 6.28f);
        field.poses.push_back(root.GetComponentInChildren<Kestrel::BikerAnimationController>());
    }
    return field;
}

AssetLibrary& Assets() {
    TypeRegistry& types = TypeRegistry::Global();
    Kestrel::KestrelComponents::Register(types);
    PhysicsComponents::Register(types);
    AudioComponents::Register(types);
    RenderComponents::Register(types);
    static AssetLibrary library(PELMORA_SOURCE_DIR "/assets");
    return library;
}

// The second argument seats the riders (1) or takes them off their bikes (0), the rest of the ride the
// same, so that the pair shows what the riders add to a frame (under callgrind, collect
// bench::RunFrames for a frame's instructions).
void BM_KestrelBikesRidingWithRiders(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Scene& scene = engine.scene();
    bench::BuildRollingGround(scene, 224, 1200.0f);
    const RiderField field = BuildRiders(scene, Assets(), int(state.range(0)));
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);
    // Switched off once started: objects switched off before their first frame wait for their Start,
    // and the scene looks at every one of them each frame; destroying 2,000 riders takes minutes.
    if (state.range(1) == 0)
        for (Kestrel::BikerAnimationController* pose : field.poses) pose->gameObject().SetActive(false);
    bench::RunFrames(state, engine, 60, 1.0f / 60.0f, "on the riding path with riders");
    state.counters["bikes"] = double(state.range(0));
    state.counters["simulated_s_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_KestrelBikesRidingWithRiders)
    ->ArgsProduct({{200, 2000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The rider's share of a frame alone: every pose update, then the rig pass, for 2,000 riding bikes.
// With the second argument 1 one constraint leaves and joins again before every pass, as when a rider
// crashes or is seated again: the rig system binds its pose anew each frame.
void BM_RiderPoseAndRigPerFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Scene& scene = engine.scene();
    bench::BuildRollingGround(scene, 224, 1200.0f);
    const RiderField field = BuildRiders(scene, Assets(), int(state.range(0)));
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);
    RigSystem& rigs = engine.GetOrAddSystem<RigSystem>();
    RigConstraint* rejoining =
        state.range(1) ? field.poses[0]->gameObject().GetComponentInChildren<RigConstraint>() : nullptr;
    std::uint64_t allocated = 0;
    {
        bench::AllocationScope allocations;
        for (auto _ : state) {
            for (Kestrel::BikerAnimationController* pose : field.poses) pose->Update();
            if (rejoining) {
                rejoining->setEnabled(false);
                rejoining->setEnabled(true);
            }
            rigs.Solve();
        }
        allocated = allocations.count();
    }
    const double riders = double(field.poses.size());
    state.counters["allocs_per_frame"] = double(allocated) / double(state.iterations());
    // Seconds per rider and frame.
    state.counters["per_rider_frame"] = benchmark::Counter(double(state.iterations()) * riders,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["constraints"] = rigs.constraintCount();
    if (allocated > 0) state.SkipWithError("heap allocation in the rider's pose or rig");
}

BENCHMARK(BM_RiderPoseAndRigPerFrame)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
