// The ride scene as the game shows it, offscreen at 1280x720 on this machine's software OpenGL: the
// track, the bike and its rider riding circles on full throttle, the chase camera rig, the sun's shadows,
// fog, the driving buttons and the speed readout. Frames per second, heap allocations per frame (any
// fails the run), and the time from nothing to the first finished picture.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/AppComponents.h"
#include "bench/FrameRun.h"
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
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VirtualCameraSystem.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

struct Ride {
    Engine engine;
    Renderer* renderer = nullptr;

    bool Open(std::string& error) {
        AppComponents::Register(TypeRegistry::Global());
        auto surface = HeadlessSurface::Open(1280, 720, error);
        if (!surface) return false;
        auto made = Renderer::Create(std::move(surface), error);
        if (!made) return false;
        renderer = &engine.AddSystem(std::move(made));
        auto script = InputScript::Parse("0 key_down W\n0 key_down D\n", "ride.input", error);
        if (!script) return false;
        engine.AddSystem(std::make_unique<InputSystem>(std::move(*script)));
        renderer->AddScreenLayer(&engine.AddSystem(std::make_unique<UiSystem>()).drawList());
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<RigSystem>());
        engine.AddSystem(std::make_unique<VirtualCameraSystem>());
        auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, PELMORA_ASSET_DIR));
        return scenes.LoadScene("ride", error);
    }

    // Waits for the picture to be finished by reading a pixel of it.
    static void Finish() {
        Texture2D pixel(1, 1);
        pixel.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    }
};

void BM_RideScene(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Ride ride;
    std::string error;
    if (!ride.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Warm-up: the bike gets going, the skidmark and smoke pools and graphics storage find their size.
    for (int i = 0; i < 240; ++i) ride.engine.Frame(kFrame);
    Ride::Finish();
    bench::RunFrames(state, ride.engine, 1, kFrame, "on the riding path");
    const RenderStats& stats = ride.renderer->lastFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = stats.triangles;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_casters"] = stats.shadowCasters;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
}
BENCHMARK(BM_RideScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// From no graphics at all to the first finished picture of the ride scene: the offscreen context, the
// shaders, the scene file and its templates, the first frame (every mesh sent) and the read back.
void BM_RideStartToFirstFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Ride ride;
        std::string error;
        if (!ride.Open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        ride.engine.Frame(kFrame);
        Ride::Finish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_RideStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
