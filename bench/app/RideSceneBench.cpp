// The game's scenes as the game shows them, offscreen at 1280x720 on this machine's software OpenGL.
// The test track: the bike and its rider riding circles on full throttle, the chase camera rig, the
// sun's shadows, fog, the driving buttons and the speed readout. The menu with its turning carousel and
// the ride scene with its spawned character likewise. Frames per second, heap allocations per frame
// (any fails the run), the time from nothing to the first finished picture, the load and first frame
// of the menu and the ride, and twenty trips menu, ride, menu that must leave objects and memory flat;
// and the ride while a recorded ride plays over it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "bench/FrameRun.h"
#include "game/services/InternetCheck.h"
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
#include "platform/services/PersistentSettings.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VirtualCameraSystem.h"
#include "tests/support/ProcessMemory.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

struct Ride {
    Engine engine;
    Renderer* renderer = nullptr;

    SceneManager* scenes = nullptr;

    bool Open(std::string& error, const char* scene = "track") {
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
        scenes = &engine.AddSystem(std::make_unique<SceneManager>(engine, PELMORA_ASSET_DIR));
        return scenes->LoadScene(scene, error);
    }

    // The connectivity probe asks the network every few seconds, and the HTTP library allocates for each
    // request: that is the services' cost (bench_services), not the riding path's. Its first probe
    // (refused at once, see main) is made in the warm-up and the next not before the run ends.
    void SpaceProbes() {
        std::vector<InternetCheck*> checks;
        engine.scene().FindObjectsOfType(checks);
        for (InternetCheck* check : checks) check->checkInterval = 1e6f;
    }

    // Waits for the picture to be finished by reading a pixel of it.
    static void Finish() {
        Texture2D pixel(1, 1);
        pixel.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    }
};

const char* const kGameScenes[] = {"track", "menu", "ride"};

// state.range(0) picks the scene of kGameScenes.
void BM_RideScene(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Ride ride;
    std::string error;
    if (!ride.Open(error, kGameScenes[state.range(0)])) {
        state.SkipWithError(error.c_str());
        return;
    }
    ride.SpaceProbes();
    // Warm-up: the bike gets going, the skidmark and smoke pools and graphics storage find their size.
    for (int i = 0; i < 240; ++i) ride.engine.Frame(kFrame);
    Ride::Finish();
    const std::uint64_t libraryBefore = PhysicsWorld::simulationAllocationCount();
    bench::RunFrames(state, ride.engine, 1, kFrame, "on the riding path");
    // The physics library allocates outside operator new: shown beside the frames' own count.
    state.counters["library_allocs_per_frame"] =
        double(PhysicsWorld::simulationAllocationCount() - libraryBefore) / double(state.iterations());
    const RenderStats& stats = ride.renderer->lastFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = stats.triangles;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_casters"] = stats.shadowCasters;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
}
BENCHMARK(BM_RideScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The ride scene while a recorded ride plays over it, as REPLAY on the menu does: a busy recording
// (riding circles on held keys, the mouse moving and a finger dragging every frame) must allocate
// nothing either.
void BM_ReplayedRide(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Ride ride;
    std::string error;
    if (!ride.Open(error, "ride")) {
        state.SkipWithError(error.c_str());
        return;
    }
    ride.SpaceProbes();
    std::string text = "0 key_down W\n0 key_down D\n0 touch_down 0 640 400\n";
    constexpr int kFrames = 50000;
    for (int f = 0; f < kFrames; ++f) {
        const std::string at = std::to_string(f);
        text += at + " mouse_move " + std::to_string(100 + f % 700) + " 200\n";
        text += at + " touch_move 0 " + std::to_string(600 + f % 80) + " 400\n";
    }
    auto script = InputScript::Parse(text, "replay.input", error);
    auto* input = ride.engine.GetSystem<InputSystem>();
    if (!script || !input) {
        state.SkipWithError(error.c_str());
        return;
    }
    input->Play(std::move(*script));
    for (int i = 0; i < 240; ++i) ride.engine.Frame(kFrame);
    Ride::Finish();
    bench::RunFrames(state, ride.engine, 1, kFrame, "while a replay plays");
    if (input->playedOut()) state.SkipWithError("the recording ran out before the run did");
}
BENCHMARK(BM_ReplayedRide)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// From no graphics at all to the first finished picture of a scene of kGameScenes: the offscreen
// context, the shaders, the scene file and its templates, the first frame (every mesh sent) and the
// read back.
void BM_RideStartToFirstFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Ride ride;
        std::string error;
        if (!ride.Open(error, kGameScenes[state.range(0)])) {
            state.SkipWithError(error.c_str());
            return;
        }
        ride.engine.Frame(kFrame);
        Ride::Finish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_RideStartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// A scene loaded anew with the graphics already up, as a scene change does it: the load (the file, its
// templates, every object woken) and the first picture after it, as counters in milliseconds.
void BM_SceneLoad(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Ride ride;
    std::string error;
    if (!ride.Open(error, "track")) {
        state.SkipWithError(error.c_str());
        return;
    }
    double load = 0, first = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!ride.scenes->LoadScene(kGameScenes[state.range(0)], error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto loaded = std::chrono::steady_clock::now();
        ride.engine.Frame(kFrame);
        Ride::Finish();
        const auto drawn = std::chrono::steady_clock::now();
        load += std::chrono::duration<double, std::milli>(loaded - start).count();
        first += std::chrono::duration<double, std::milli>(drawn - start).count();
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    }
    state.counters["load_ms"] = load / double(state.iterations());
    state.counters["first_frame_ms"] = first / double(state.iterations());
}
BENCHMARK(BM_SceneLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Menu, ride, menu, twenty times, a third of a second of frames in each: the objects and resident memory after the
// last trip against after the first (which finds every pool's size). A change in objects fails the run.
void BM_SceneChanges(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Ride ride;
    std::string error;
    if (!ride.Open(error, "menu")) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto trip = [&] {
        for (const char* name : {"ride", "menu"}) {
            if (!ride.scenes->LoadScene(name, error)) return false;
            for (int i = 0; i < 20; ++i) ride.engine.Frame(kFrame);
        }
        return true;
    };
    for (auto _ : state) {
        if (!trip()) {
            state.SkipWithError(error.c_str());
            return;
        }
        const std::size_t objects = ride.engine.scene().objects().size();
        const auto resident = process_memory::ResidentBytes();
        for (int i = 1; i < 20; ++i)
            if (!trip()) {
                state.SkipWithError(error.c_str());
                return;
            }
        const std::size_t after = ride.engine.scene().objects().size();
        state.counters["objects"] = double(after);
        state.counters["objects_change"] = double(after) - double(objects);
        state.counters["resident_change_kib"] = (double(process_memory::ResidentBytes()) - double(resident)) / 1024.0;
        if (after != objects) state.SkipWithError("the object count changed over the trips");
    }
}
BENCHMARK(BM_SceneChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
int main(int argc, char** argv) {
    // A probe that is refused at once, whatever network the machine has.
    setenv("PELMORA_PROBE_URL", "http://127.0.0.1:9/", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
