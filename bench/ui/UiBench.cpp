// The driving HUD (six hold buttons, a speed and gear readout, the top bar) with two fingers held on
// it and the readout rewritten every frame: time per frame and heap allocations per frame, alone and
// among thousands of other objects the layout has to look past.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/FrameRun.h"
#include "bike/KestrelComponents.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

// A speedometer's readout: a new number every frame, formatted without the heap.
class Readout : public Behaviour {
public:
    Text* speed = nullptr;
    Text* gear = nullptr;
    void Update() override {
        frame_ = (frame_ + 7) % 300;
        char text[32];
        std::snprintf(text, sizeof text, "%d km/h", frame_);
        speed->SetText(text);
        std::snprintf(text, sizeof text, "Gear %d", 1 + frame_ / 60);
        gear->SetText(text);
    }

private:
    int frame_ = 0;
};

class Filler : public Behaviour {};

void RunHud(benchmark::State& state, int otherObjects) {
    Log::SetStderrEnabled(false);
    TypeRegistry& registry = TypeRegistry::Global();
    UiComponents::Register(registry);
    Kestrel::KestrelComponents::Register(registry);
    Engine engine;
    std::string error;
    // Finger 0 on the accelerate button, finger 1 on steer left, held; the mouse resting on reverse.
    auto script = InputScript::Parse("0 touch_down 0 1180 120\n0 touch_down 1 100 100\n0 mouse_move 1020 100\n",
                                     "bench.input", error);
    engine.AddSystem(std::make_unique<InputSystem>(std::move(*script)));
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>());
    auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, PELMORA_SOURCE_DIR "/assets"));
    if (!scenes.LoadSceneFile(PELMORA_SOURCE_DIR "/tests/ui/scenes/hud.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Readout& readout = engine.scene().CreateGameObject("Readout").AddComponent<Readout>();
    readout.speed = engine.scene().Find("HUD/SpeedPlate/Speed")->GetComponent<Text>();
    readout.gear = engine.scene().Find("HUD/SpeedPlate/Gear")->GetComponent<Text>();
    for (int i = 0; i < otherObjects; ++i) {
        GameObject& go = engine.scene().CreateGameObject("Other");
        go.AddComponent<Filler>();
        go.AddComponent<Filler>();
    }
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // warm up: the longest readout, the pressed tints
    state.counters["quads"] = double(ui.drawList().quads().size());
    bench::RunFrames(state, engine, 1, 1.0f / 60.0f, "on the user-interface path");
}

void BM_HudFrame(benchmark::State& state) { RunHud(state, 0); }
void BM_HudFrameAmongOtherObjects(benchmark::State& state) { RunHud(state, int(state.range(0))); }
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameAmongOtherObjects)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
