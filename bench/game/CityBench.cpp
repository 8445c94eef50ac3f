// The city: how long it takes to build from its seed (streets, buildings, furniture, park, colliders,
// lanes), and a frame of the city scene with its traffic while the bike rides circles in the park:
// headless (CPU time per frame) and drawn offscreen at 1280x720 (frames per second, draw calls,
// triangles), each with its heap allocations per frame (any fails the run).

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
#include "platform/render/HeadlessSurface.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/rig/RigSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/traffic/TrafficComponent.h"
#include "platform/ui/UiSystem.h"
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
    Renderer* renderer = nullptr;

    bool Open(bool draw, std::string& error) {
        AppComponents::Register(TypeRegistry::Global());
        if (draw) {
            auto surface = HeadlessSurface::Open(1280, 720, error);
            if (!surface) return false;
            auto made = Renderer::Create(std::move(surface), error);
            if (!made) return false;
            renderer = &engine.AddSystem(std::move(made));
        }
        auto& ui = engine.AddSystem(std::make_unique<UiSystem>());
        if (renderer) renderer->AddScreenLayer(&ui.drawList());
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
    const bool draw = state.range(0) != 0;
    if (!ride.Open(draw, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Warm-up: the streets fill, the bike gets going, pools and contact storage find their size.
    for (int i = 0; i < (draw ? 300 : 600); ++i) ride.engine.Frame(kFrame);
    if (draw) {
        // Waits for the picture to be finished by reading a pixel of it.
        Texture2D pixel(1, 1);
        pixel.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    }
    bench::RunFrames(state, ride.engine, 1, kFrame, "on the riding path in the city");
    const auto* traffic = ride.engine.scene().FindFirstObjectOfType<TrafficComponent>();
    state.counters["cars"] = traffic ? traffic->activeCars() : 0;
    if (ride.renderer) {
        const RenderStats& stats = ride.renderer->lastFrame();
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["triangles"] = stats.triangles;
        state.counters["draw_calls"] = stats.drawCalls;
    }
}
// 0 headless, 1 drawn.
BENCHMARK(BM_CityRideFrame)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_CityRideFrame)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
BENCHMARK_MAIN();
