// Five hundred of the kit's motocross bikes from their template riding over a 100,000-triangle ground,
// with their riders (five IK chains and eleven bodies each), skid trails and crash detection, against
// the same bikes without rider, trails and crash detection: one iteration is one simulated second
// (60 frames, 50 physics steps). In the third run every bike crashes every eight seconds and is stood
// back up with its rider seated 1.5 s later, as the recovery key does. Heap allocations per frame must
// be zero. A second benchmark times one rider's IK pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FrameRun.h"
#include "bench/RollingGround.h"
#include "kit/TollanComponents.h"
#include "kit/bike_physics/CrashController.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/drifts/SkidManager.h"
#include "kit/inputs/Input_Manager.h"
#include "kit/rider/IK.h"
#include "kit/rider/RagdollManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/DataTemplate.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiComponents.h"

namespace {

using namespace platform;

// Gas with a slow weave, the brake now and then; a crash every eight seconds and the recovery 1.5 s
// later: upright on its heading, at rest, the rider asked to sit again.
class CrashingRider : public Behaviour {
public:
    Tollan::Input_Manager* input = nullptr;
    Tollan::RB_Controller* bike = nullptr;
    Tollan::RagdollManager* rider = nullptr;
    float phase = 0;
    void Update() override {
        t_ += Time::deltaTime();
        const float s = std::sin(t_ * 0.7f + phase);
        const float cycle = std::fmod(t_ + phase, 8.0f);
        Hold(&Tollan::Input_Manager::OnGasPressed, &Tollan::Input_Manager::OnGasReleased, cycle < 6.0f);
        Hold(&Tollan::Input_Manager::OnBrakePressed, &Tollan::Input_Manager::OnBrakeReleased, cycle >= 6.0f);
        Hold(&Tollan::Input_Manager::OnLeftSteerPressed, &Tollan::Input_Manager::OnLeftSteerReleased, s < -0.5f);
        Hold(&Tollan::Input_Manager::OnRightSteerPressed, &Tollan::Input_Manager::OnRightSteerReleased, s > 0.5f);
        if (!rider) return;
        const bool crashTime = cycle >= 4.0f && cycle < 5.5f;
        if (crashTime && !crashed_) {
            bike->isCrashed = true;
            crashed_ = true;
        } else if (!crashTime && crashed_) {
            Recover();
            crashed_ = false;
        }
    }

private:
    using Handler = void (Tollan::Input_Manager::*)();
    void Hold(Handler press, Handler release, bool on) { (input->*(on ? press : release))(); }
    void Recover() {
        Transform& t = bike->transform();
        t.SetPositionAndRotation(t.position() + Vector3{0, 1, 0}, Quaternion::Euler(0, t.eulerAngles().y, 0));
        auto* body = bike->GetComponent<Rigidbody>();
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
        rider->resetRider = true;
        bike->isCrashed = false;
    }
    float t_ = 0;
    bool crashed_ = false;
};

constexpr int kVehicleLayer = 8, kRiderLayer = 9;

const std::filesystem::path kAssets = std::filesystem::path(PELMORA_SOURCE_DIR) / "assets";

void Register() {
    static bool done = false;
    if (done) return;
    TypeRegistry& r = TypeRegistry::Global();
    Tollan::TollanComponents::Register(r);
    PhysicsComponents::Register(r);
    AudioComponents::Register(r);
    RenderComponents::Register(r);
    UiComponents::Register(r);
    done = true;
}

// Strips the rider, the trails and the crash detection off a bike, before anything of it wakes.
void Strip(Scene& scene, GameObject& bike) {
    if (Transform* rider = bike.transform().Find("Rider")) scene.Destroy(rider->gameObject());
    if (auto* skids = bike.GetComponent<Tollan::SkidManager>()) scene.Destroy(*skids);
    if (auto* crash = bike.GetComponent<Tollan::CrashController>()) scene.Destroy(*crash);
}

// range(0): bikes; range(1): 0 without riders, trails and crash detection, 1 with them, 2 with them
// and a crash of every bike every eight seconds.
void BM_KitMotocrossFleet(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Input::Reset();
    Register();
    const int bikes = int(state.range(0));
    const bool riders = state.range(1) != 0;
    const bool crashes = state.range(1) == 2;
    AssetLibrary library(kAssets);
    std::string error;
    const DataTemplate* motocross = library.LoadTemplate("templates/kit/motocross.json", error);
    if (!motocross) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    Scene& scene = engine.scene();
    // As the kit scene has it: riders pass through their vehicles and each other.
    PhysicsWorld& physics = engine.GetOrAddSystem<PhysicsWorld>();
    physics.IgnoreLayerCollision(kRiderLayer, kRiderLayer);
    physics.IgnoreLayerCollision(kRiderLayer, kVehicleLayer);
    bench::BuildRollingGround(scene, 224, 1200.0f);  // 224 x 224 x 2 = 100,352 triangles
    const int perRow = int(std::ceil(std::sqrt(double(bikes))));
    Random random(7);
    for (int i = 0; i < bikes; ++i) {
        const Vector3 at{-500.0f + float(i % perRow) * 20.0f, 1.0f, -500.0f + float(i / perRow) * 20.0f};
        scene.BeginCreationBatch();
        GameObject& bike = scene.Instantiate(*motocross, at, Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0));
        if (!riders) Strip(scene, bike);
        auto& driver = bike.AddComponent<CrashingRider>();
        driver.input = bike.GetComponent<Tollan::Input_Manager>();
        driver.bike = bike.GetComponent<Tollan::RB_Controller>();
        driver.rider = crashes ? bike.GetComponentInChildren<Tollan::RagdollManager>() : nullptr;
        driver.phase = random.Range(0.0f, 8.0f);
        scene.EndCreationBatch();
    }
    // Settle, get going, and crash and recover every bike once.
    for (int i = 0; i < 10 * 60; ++i) engine.Frame(1.0f / 60.0f);

    // The simulation library's own blocks (outside operator new): a ragdoll entering and leaving the
    // simulation on every crash and reset must reuse them.
    const std::uint64_t simulationBlocks = PhysicsWorld::simulationAllocationCount();
    bench::RunFrames(state, engine, 60, 1.0f / 60.0f, "on the kit's riding path, crashes and resets included");
    state.counters["simulation_blocks_taken"] = double(PhysicsWorld::simulationAllocationCount() - simulationBlocks);
    int riding = 0;
    for (const auto* c : [&] {
             std::vector<Tollan::RB_Controller*> all;
             scene.FindObjectsOfType(all);
             return all;
         }())
        if (c->isGrounded && c->currentSpeed > 1.0f) ++riding;
    state.counters["riding"] = double(riding) / double(bikes);
    state.counters["bikes"] = bikes;
    state.counters["simulated_s_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_KitMotocrossFleet)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({500, 2})
    ->ArgNames({"bikes", "riders"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One rider's IK pass: its five chains (spine, arms, legs) solved once, the rider seated on a standing
// motocross.
void BM_RiderIKPass(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Input::Reset();
    Register();
    AssetLibrary library(kAssets);
    std::string error;
    const DataTemplate* motocross = library.LoadTemplate("templates/kit/motocross.json", error);
    if (!motocross) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    GameObject& bike = engine.scene().Instantiate(*motocross, {0, 50, 0}, Quaternion::identity());
    bike.GetComponent<Rigidbody>()->useGravity = false;
    engine.Frame(1.0f / 60.0f);
    std::vector<Tollan::IK*> chains;
    bike.GetComponentsInChildren(chains);
    for (auto _ : state)
        for (Tollan::IK* ik : chains) ik->LateUpdate();
    state.counters["chains"] = double(chains.size());
}

BENCHMARK(BM_RiderIKPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
