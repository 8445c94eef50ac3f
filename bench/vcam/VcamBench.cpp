// Virtual cameras per frame: ten cameras following, aiming and shaking, switched now and then with a
// blend; and the bike template's chase rig riding with its cameras switched by key. Both must not
// allocate per frame; ten cameras should cost well under 20 microseconds a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameRun.h"
#include "bike/KestrelComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/CameraDirector.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/VcamComponents.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/VirtualCameraSystem.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// Circles its object, so that the cameras following it always have a gap to close.
class Circler : public Behaviour {
public:
    float radius = 20.0f;
    float phase = 0.0f;
    void Update() override {
        t_ += Time::deltaTime();
        transform().SetPositionAndRotation({radius * std::cos(t_ + phase), 0.0f, radius * std::sin(t_ + phase)},
                                           Quaternion::Euler(0.0f, -57.29578f * (t_ + phase), 0.0f));
    }

private:
    float t_ = 0.0f;
};

// Every so many frames, switches the next camera off and on again, which makes it the latest of the
// ten candidates: the director blends to it.
class Switcher : public Behaviour {
public:
    std::vector<VirtualCamera*> cameras;
    void Update() override {
        if (++frame_ % 30 != 0) return;
        current_ = (current_ + 1) % cameras.size();
        cameras[current_]->gameObject().SetActive(false);
        cameras[current_]->gameObject().SetActive(true);
    }

private:
    int frame_ = 0;
    std::size_t current_ = 0;
};

void BM_TenVirtualCameras(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Scene& scene = engine.scene();
    Switcher& switcher = scene.CreateGameObject("Switcher").AddComponent<Switcher>();
    CameraDirector& director = scene.CreateGameObject("Main Camera").AddComponent<CameraDirector>();
    director.defaultBlend = 0.3f;
    for (int i = 0; i < 10; ++i) {
        GameObject& target = scene.CreateGameObject("Target");
        Circler& c = target.AddComponent<Circler>();
        c.phase = float(i);
        GameObject& go = scene.CreateGameObject("Camera" + std::to_string(i));
        VirtualCamera& cam = go.AddComponent<VirtualCamera>();
        cam.follow = cam.lookAt = &target.transform();
        cam.body.binding = FollowBinding(i % 3);
        cam.aim.damping = 0.1f;
        CameraNoise& noise = go.AddComponent<CameraNoise>();
        noise.amplitudeGain = 1.2f;
        noise.frequencyGain = 2.0f;
        noise.seed = i;
        switcher.cameras.push_back(&cam);
    }
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    state.counters["candidates"] = double(VirtualCameraSystem::Of(director)->candidates().size());
    bench::RunFrames(state, engine, 1, kFrame, "on the virtual-camera path");
}
BENCHMARK(BM_TenVirtualCameras)->Unit(benchmark::kMicrosecond);

// Taps a key every so many frames, after the input script has opened the frame.
class KeyTapper final : public EngineSystem {
public:
    void OnFrameStart(Engine&) override {
        ++frame_;
        Input::SetKey(KeyCode::C, frame_ % 45 == 0);
    }

private:
    int frame_ = 0;
};

void BM_ChaseRigRiding(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    TypeRegistry& registry = TypeRegistry::Global();
    PhysicsComponents::Register(registry);
    AudioComponents::Register(registry);
    RenderComponents::Register(registry);
    UiComponents::Register(registry);
    VcamComponents::Register(registry);
    Kestrel::KestrelComponents::Register(registry);
    Engine engine;
    std::string error;
    auto script = InputScript::Parse("0 key_down W\n0 key_down D\n", "bench.input", error);
    engine.AddSystem(std::make_unique<InputSystem>(std::move(*script)));
    engine.AddSystem(std::make_unique<KeyTapper>());
    engine.AddSystem(std::make_unique<UiSystem>());
    auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, PELMORA_SOURCE_DIR "/assets"));
    if (!scenes.LoadSceneFile(PELMORA_SOURCE_DIR "/tests/bike/scenes/rig.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 300; ++i) engine.Frame(kFrame);  // up to speed, every camera shown once
    bench::RunFrames(state, engine, 1, kFrame, "on the riding path with the chase rig");
}
BENCHMARK(BM_ChaseRigRiding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
