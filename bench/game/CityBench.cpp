// The city: how long it takes to build from its seed (streets, buildings, furniture, park, colliders,
// lanes), and a headless frame of the city scene with its traffic while the bike rides circles in the
// park: CPU time per frame and heap allocations per frame (any fails the run), with the cars about.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AppComponents.h"
#include "bench/FrameRun.h"
#include "game/city/CityBuilder.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/rig/RigSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/traffic/TrafficComponent.h"
#include "platform/vcam/VirtualCameraSystem.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

void BM_CityBuild(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    AppComponents::Register(TypeRegistry::Global());
    int objects = 0;
    double ms = 0.0;
    for (auto _ : state) {
        Engine engine;
        auto& go = engine.scene().CreateGameObject("City");
        go.SetActive(false);
        auto& city = go.AddComponent<CityBuilder>();
        city.seed = int(state.iterations()) + 1;
        go.SetActive(true);
        ms += city.buildMilliseconds();
        objects = int(engine.scene().objects().size());
    }
    state.counters["objects"] = objects;
    state.counters["build_ms"] = ms / double(state.iterations());
}
BENCHMARK(BM_CityBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

struct CityRide {
    Engine engine;

    bool Open(std::string& error) {
        AppComponents::Register(TypeRegistry::Global());
        auto script = InputScript::Parse("0 key_down W\n0 key_down D\n", "ride.input", error);
        if (!script) return false;
        engine.AddSystem(std::make_unique<InputSystem>(std::move(*script)));
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<RigSystem>());
        engine.AddSystem(std::make_unique<VirtualCameraSystem>());
        auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, PELMORA_ASSET_DIR));
        if (!scenes.LoadScene("city", error)) return false;
        // Circles on the park's lawn, between its jumps and its bowl, with the streets' traffic round it.
        auto* city = engine.scene().FindFirstObjectOfType<CityBuilder>();
        GameObject* bike = engine.scene().Find("KstlBike");
        if (!city || !bike) return error = "no city or no bike in the city scene", false;
        const CityLayout& c = city->layout();
        const float x = (c.xs[std::size_t(c.parkI)] + c.xs[std::size_t(c.parkI + 1)]) * 0.5f - 10.0f;
        const float z = (c.zs[std::size_t(c.parkJ)] + c.zs[std::size_t(c.parkJ + 1)]) * 0.5f;
        bike->transform().setPosition({x, 0.4f, z});
        return true;
    }
};

void BM_CityRideFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    CityRide ride;
    std::string error;
    if (!ride.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Warm-up: the streets fill, the bike gets going, pools and contact storage find their size.
    for (int i = 0; i < 600; ++i) ride.engine.Frame(kFrame);
    bench::RunFrames(state, ride.engine, 1, kFrame, "on the riding path in the city");
    const auto* traffic = ride.engine.scene().FindFirstObjectOfType<TrafficComponent>();
    state.counters["cars"] = traffic ? traffic->activeCars() : 0;
}
BENCHMARK(BM_CityRideFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
BENCHMARK_MAIN();
