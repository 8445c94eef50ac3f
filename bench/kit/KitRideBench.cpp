// Hundreds of the second kit's bikes, two wheel colliders each, riding over a 100,000-triangle ground
// mesh headlessly, with the speedometer and nitrous display on one of them: one benchmark iteration is
// one simulated second (60 frames, 50 physics steps). Real time on one core means an iteration takes
// under a second; heap allocations per frame once riding must be zero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/FrameRun.h"
#include "bench/RollingGround.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/Speedometer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/kit/TollanRig.h"

namespace {

using namespace platform;

// Gas with a slow weave through the on-screen handlers, now and then the brake or a wheelie,
// different for every bike.
class Rider : public Behaviour {
public:
    Tollan::Input_Manager* input = nullptr;
    float phase = 0;
    void Update() override {
        t_ += Time::deltaTime();
        const float s = std::sin(t_ * 0.7f + phase);
        const float cycle = std::fmod(t_ + phase, 9.0f);
        Hold(&Tollan::Input_Manager::OnGasPressed, &Tollan::Input_Manager::OnGasReleased, cycle < 8.0f);
        Hold(&Tollan::Input_Manager::OnBrakePressed, &Tollan::Input_Manager::OnBrakeReleased, cycle >= 8.0f);
        Hold(&Tollan::Input_Manager::OnLeftSteerPressed, &Tollan::Input_Manager::OnLeftSteerReleased, s < -0.5f);
        Hold(&Tollan::Input_Manager::OnRightSteerPressed, &Tollan::Input_Manager::OnRightSteerReleased, s > 0.5f);
    }

private:
    using Handler = void (Tollan::Input_Manager::*)();
    void Hold(Handler press, Handler release, bool on) { (input->*(on ? press : release))(); }
    float t_ = 0;
};

// The boost key, held for two seconds out of every five.
class BoostKey : public Behaviour {
public:
    void Update() override {
        t_ += Time::deltaTime();
        Input::SetKey(Tollan::NitrousManager::kBoostKey, std::fmod(t_, 5.0f) < 2.0f);
    }

private:
    float t_ = 0;
};

void Gauges(Scene& scene, const tollan_test::KitRig& rig) {
    scene.BeginCreationBatch();
    GameObject& hud = scene.CreateGameObject("Hud");
    auto& speedo = hud.AddComponent<Tollan::Speedometer>();
    speedo.mph = &scene.CreateGameObject("Mph", &hud.transform()).AddComponent<Text>();
    speedo.gear = &scene.CreateGameObject("Gear", &hud.transform()).AddComponent<Text>();
    speedo.controller = rig.bike;
    auto& nitrous = hud.AddComponent<Tollan::NitrousUI>();
    nitrous.tankNo = &scene.CreateGameObject("Tanks", &hud.transform()).AddComponent<Text>();
    nitrous.slider = &scene.CreateGameObject("Tank", &hud.transform()).AddComponent<Slider>();
    nitrous.nitrousScript = rig.nitrous;
    hud.AddComponent<BoostKey>();
    scene.EndCreationBatch();
}

void BM_KitBikesRiding(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Input::Reset();
    const int bikes = int(state.range(0));
    Engine engine;
    Scene& scene = engine.scene();
    bench::BuildRollingGround(scene, 224, 1200.0f);  // 224 x 224 x 2 = 100,352 triangles
    const int perRow = int(std::ceil(std::sqrt(double(bikes))));
    Random random(7);
    std::vector<Tollan::RB_Controller*> controllers;
    for (int i = 0; i < bikes; ++i) {
        const Vector3 at{-500.0f + float(i % perRow) * 20.0f, 1.0f, -500.0f + float(i / perRow) * 20.0f};
        tollan_test::KitRig rig = tollan_test::BuildKitBike(scene, at, random.Range(0.0f, 360.0f));
        Rider& rider = rig.root->AddComponent<Rider>();
        rider.input = rig.input;
        rider.phase = random.Range(0.0f, 6.28f);
        controllers.push_back(rig.bike);
        if (i == 0) Gauges(scene, rig);
    }
    // Settle and get going: Start, the texts' longest values, the first boost.
    for (int i = 0; i < 6 * 60; ++i) engine.Frame(1.0f / 60.0f);

    bench::RunFrames(state, engine, 60, 1.0f / 60.0f, "on the kit's riding path");
    // That they really ride: on their wheels and moving (a few bump into each other and fall).
    int riding = 0;
    for (const Tollan::RB_Controller* c : controllers)
        if (c->isGrounded && c->currentSpeed > 1.0f) ++riding;
    state.counters["riding"] = double(riding) / double(bikes);
    state.counters["bikes"] = bikes;
    state.counters["wheels"] = 2 * bikes;
    state.counters["simulated_s_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_KitBikesRiding)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
