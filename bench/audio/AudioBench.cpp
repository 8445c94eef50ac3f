// Kestrel bikes riding with their engine, gear-shift and skid sounds on a loopback audio device that
// mixes every frame's share of samples: heap allocations per frame once playing must be zero. One
// iteration is one simulated second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/FrameRun.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "tests/bike/KestrelRig.h"

namespace {

using namespace platform;

constexpr int kRate = 48000;
constexpr float kDt = 1.0f / 60.0f;

// Mixes what each frame would have sent to the sound card.
class LoopbackDrain final : public EngineSystem {
public:
    explicit LoopbackDrain(AudioDevice& device) : device_(device), buffer_(std::size_t(kRate / 60 * 2)) {}
    void OnEndOfFrame(Engine&) override { device_.Render(buffer_); }

private:
    AudioDevice& device_;
    std::vector<float> buffer_;
};

// Full throttle, weaving left and right, braking hard now and then (skids), for a long while.
std::string WeavingScript(int frames) {
    std::string s = "0 key_down W\n";
    for (int f = 60, turn = 0; f < frames; f += 90, ++turn) {
        s += std::to_string(f) + (turn % 2 ? " key_up A\n" : " key_down A\n");
        s += std::to_string(f) + (turn % 2 ? " key_down D\n" : " key_up D\n");
        if (turn % 5 == 4) s += std::to_string(f) + " key_down S\n" + std::to_string(f + 40) + " key_up S\n";
    }
    return s;
}

void BM_BikeSoundsPlaying(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const int bikes = int(state.range(0));
    Engine engine;
    std::string error;
    engine.AddSystem(std::make_unique<InputSystem>(*InputScript::Parse(WeavingScript(200000), "bench", error)));
    AudioDevice& device = engine.AddSystem(AudioDevice::OpenLoopback(kRate));
    engine.AddSystem(std::make_unique<LoopbackDrain>(device));

    Scene& scene = engine.scene();
    kestrel_test::Ground(scene, "Ground", {4000, 1, 4000});
    std::vector<kestrel_test::Rig> rigs;
    for (int i = 0; i < bikes; ++i) rigs.push_back(kestrel_test::BuildBike(scene, {float(i) * 6.0f, 1.0f, 0.0f}));
    GameObject& camera = scene.CreateGameObject("Camera");
    camera.AddComponent<AudioListener>();
    // The ears ride along behind the first bike.
    struct Follow : Behaviour {
        Transform* target = nullptr;
        void LateUpdate() override { transform().setPosition(target->position() - target->forward() * 5.0f); }
    };
    camera.AddComponent<Follow>().target = &rigs.front().root->transform();

    for (int i = 0; i < 240; ++i) engine.Frame(kDt);  // under way, through the first gear changes
    bench::RunFrames(state, engine, 60, kDt, "while sounds play");
    state.counters["sources"] = device.sourceCount();
}

BENCHMARK(BM_BikeSoundsPlaying)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
