// The renderer on this machine's software OpenGL (llvmpipe), offscreen at 1280x720: a city block of
// 2,000 lit boxes on a finely cut ground, 50,000 triangles in all, with the sun's soft shadows, fog,
// sky, smoke, a trail and a button on the screen layer. Frames per second, heap allocations per frame
// (any fails the run), the time from nothing to the first finished picture, and the memory of a large
// screenshot.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/FrameRun.h"
#include "bench/PeakMemory.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessSurface.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "tests/render/support/KeepPicture.h"
#include "tests/render/support/ShowcaseScene.h"
#include "tests/render/support/TestMeshes.h"

namespace {

using namespace platform;

constexpr int kBoxes = 2000;
constexpr int kGroundCells = 114;  // 114 x 114 quads: 25,992 triangles, with the boxes' 24,000 about 50,000

// A component that drives a trail along a circle, so that something moves every frame.
class Circler final : public Component {
public:
    void Update() override {
        angle_ += 1.5f * 0.0166667f;
        transform().setPosition({12.0f * std::cos(angle_), 1.0f, 12.0f * std::sin(angle_)});
    }

private:
    float angle_ = 0.0f;
};

struct Block {
    Engine engine;
    Renderer* renderer = nullptr;
    ScreenDrawList buttons;

    bool Open(std::string& error) {
        auto surface = HeadlessSurface::Open(1280, 720, error);
        if (!surface) return false;
        auto made = Renderer::Create(std::move(surface), error);
        if (!made) return false;
        renderer = &engine.AddSystem(std::move(made));
        return true;
    }

    // Static, the ground and the boxes are merged into batches; otherwise the boxes are copies of one mesh.
    void Build(LightShadows shadows = LightShadows::Soft, bool isStatic = false) {
        Scene& scene = engine.scene();
        render_test::AddCamera(scene, {0, 18, -70}, Quaternion::Euler(18, 0, 0)).gameObject().setTag("MainCamera");
        Light& sun = scene.CreateGameObject("Sun").AddComponent<Light>();
        sun.transform().setRotation(Quaternion::Euler(50, -30, 0));
        sun.shadows = shadows;
        scene.CreateGameObject("Air").AddComponent<RenderSettings>();
        render_test::AddSolid(scene, "Ground", render_test::Plane(240.0f, kGroundCells),
                              render_test::Paint({150, 146, 140, 255}), {})
            .setStatic(isStatic);
        auto box = render_test::Box({2, 2, 2});
        const Color32 colours[] = {{214, 54, 40, 255}, {40, 110, 214, 255}, {60, 170, 80, 255}, {230, 180, 40, 255}};
        for (int i = 0; i < kBoxes; ++i) {
            const int x = i % 50, z = i / 50;
            GameObject& go =
                render_test::AddSolid(scene, "Box", box, render_test::Paint(colours[i % 4]),
                                      {float(x) * 4.0f - 100.0f, 1.0f + float(i % 3), float(z) * 4.0f - 60.0f});
            go.transform().setLocalScale({1.0f, 1.0f + float(i % 3), 1.0f});
            go.setStatic(isStatic);
        }
        GameObject& smoke = scene.CreateGameObject("Smoke");
        smoke.transform().setPosition({0, 0.5f, -50});
        smoke.AddComponent<ParticleSystem>().rateOverTime = 40.0f;
        GameObject& rider = scene.CreateGameObject("Rider");
        rider.AddComponent<Circler>();
        rider.AddComponent<TrailRenderer>();
        buttons.Add(ScreenQuad{{1040, 40}, {1240, 140}, {}, {1, 1}, {40, 120, 220, 200}, 24.0f, -1});
        renderer->AddScreenLayer(&buttons);
    }

    // Waits for the picture to be finished by reading a pixel of it.
    void Finish() {
        Texture2D pixel(1, 1);
        pixel.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    }
};

void BM_RenderBlockOfBoxes(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Block block;
    std::string error;
    if (!block.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    block.Build(LightShadows(state.range(0)), state.range(2) != 0);
    block.renderer->setSamples(int(state.range(1)));
    // Warm-up: graphics memory, staging storage and the pools all find their size here.
    for (int i = 0; i < 60; ++i) block.engine.Frame(1.0f / 60.0f);
    block.Finish();
    bench::RunFrames(state, block.engine, 1, 1.0f / 60.0f, "on the rendering path");
    render_test::KeepPicture(render_test::CaptureScreen(), "bench-block");
    const RenderStats& stats = block.renderer->lastFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = stats.triangles;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_casters"] = stats.shadowCasters;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
}
// Arguments: the sun's shadows (2 soft as the game draws them, 1 hard, 0 none), the samples per
// pixel (4 as the game draws them, 0 without multisampling) and whether the objects are static.
BENCHMARK(BM_RenderBlockOfBoxes)
    ->Args({2, 4, 0})
    ->Args({2, 4, 1})
    ->Args({1, 4, 0})
    ->Args({0, 4, 0})
    ->Args({2, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// From no graphics at all to the first finished picture: the offscreen context, the shaders, the scene
// of 2,000 boxes, its first frame (every mesh sent) and the read back.
void BM_StartToFirstFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Block block;
        std::string error;
        if (!block.Open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        block.Build();
        block.engine.Frame(1.0f / 60.0f);
        block.Finish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A screenshot of 8192x8192: what the capture takes besides the drawn image, which is the picture
// itself (3 bytes a pixel) and a small constant (a band of rows read back, the encoder's rows and
// window), and what the image takes in the driver's memory, drawn without multisampling at this size.
void BM_CaptureLargePicture(benchmark::State& state) {
    constexpr int kSide = 8192;
    Log::SetStderrEnabled(false);
    const double start = bench::ResidentMB();
    Engine engine;
    std::string error;
    auto surface = HeadlessSurface::Open(kSide, kSide, error);
    auto made = surface ? Renderer::Create(std::move(surface), error) : nullptr;
    if (!made || !made->PrepareScreen(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.AddSystem(std::move(made));
    render_test::AddCamera(engine.scene(), {0, 2, -10}, Quaternion::identity());
    engine.Frame(1.0f / 60.0f);
    const double drawn = bench::ResidentMB();
    double capture = 0.0;
    for (auto _ : state) {
        bench::ResetPeak();
        const double before = bench::ResidentMB();
        {
            Texture2D picture(kSide, kSide);
            std::FILE* file = std::tmpfile();
            if (!picture.ReadPixels(Rect(0, 0, kSide, kSide), 0, 0) || !file || !picture.WritePNG(file))
                state.SkipWithError("the picture could not be read back and written");
            if (file) std::fclose(file);
        }
        capture = bench::PeakMB() - before;
    }
    state.counters["picture MB"] = double(kSide) * kSide * 3 / (1 << 20);
    state.counters["capture MB"] = capture;
    state.counters["drawn image MB"] = drawn - start;
}
BENCHMARK(BM_CaptureLargePicture)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
