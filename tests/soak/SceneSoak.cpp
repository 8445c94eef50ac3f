/*
 * Turns one scene and a seed into a SoakResult by loading an engine, riding it in two stretches
 * and comparing object count and resident memory between them. Run drives the rest: Load must
 * succeed before a frame is stepped, one frame passes before bikes are looked up, and Settle
 * follows each stretch so that both measurements are taken in the same state. The log is captured
 * globally for the length of Run, so each way out of it ends the capture.
 */
#include "tests/soak/SceneSoak.h"

#include <algorithm>
#include <cmath>

#include "app/RunOptions.h"
#include "app/SceneSetup.h"
#include "bike/KestrelBikeController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "tests/bike/RandomControls.h"
#include "tests/soak/BikeWatch.h"
#include "tests/soak/WorldExtent.h"
#include "tests/support/ProcessMemory.h"

namespace Log = platform::Log;

namespace {
// The two must agree: frame counts come from seconds times kFramesPerSecond, while the engine
// advances by kFrame.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr double kMiB = 1024.0 * 1024.0;
}  // namespace

// options is kept by reference, so it has to outlive this object; the scene is taken over by
// value.
SceneSoak::SceneSoak(SoakScene scene, const SoakOptions& options, std::uint64_t seed)
    : scene_(std::move(scene)), options_(options), seed_(seed) {}

// Watches go before the engine because each was made from a bike living in the engine's scene. The
// body stands here since the header only forward-declares Engine and BikeWatch, which must be
// complete types to be destroyed.
SceneSoak::~SceneSoak() {
    watches_.clear();
    engine_.reset();
}

bool SceneSoak::Load(std::string& error) {
    // Rounded rather than truncated, so 0.99 s gives 59 frames even if the product falls just
    // short of a whole number.
    const int frames = int(std::lround(options_.seconds * kFramesPerSecond));
    auto script = platform::InputScript::Parse(kestrel_test::RandomControls(seed_).Script(frames), "soak", error);
    if (!script) return false;
    engine_ = std::make_unique<platform::Engine>();
    // Seeded before the scene loads, so that global random numbers drawn during loading also
    // follow the seed.
    platform::Random::Global().Seed(seed_);
    engine_->AddSystem(std::make_unique<platform::InputSystem>(std::move(*script)));
    engine_->AddSystem(std::make_unique<platform::PhysicsWorld>());
    // As the pelmora executable loads it: every component type it knows, its assets, its scene manager.
    RunOptions run;
    run.headless = true;
    run.sceneSource = scene_.file.empty() ? RunOptions::SceneSource::Named : RunOptions::SceneSource::File;
    run.scene = scene_.file.empty() ? scene_.name : scene_.file;
    return SceneSetup::Load(run, *engine_, error);
}

void SceneSoak::DrainLog(SoakResult& result) {
    for (const platform::LogLine& line : Log::Captured()) {
        // A scene without traffic says so at each spawn and respawn, as the game's flow must: that is
        // what the scene holds, not a fault of the ride.
        const bool noTraffic = line.message == "TrafficComponent not found in the scene.";
        // The missing-traffic line counts as a warning whatever its level: logged as an error it
        // adds 1 to warnings and 0 to errors.
        if (line.level == platform::LogLevel::Warning || noTraffic) ++result.warnings;
        if (line.level != platform::LogLevel::Error || noTraffic) continue;
        ++result.errors;
        result.Fault(scene_.name + ": ERROR " + line.message);
    }
    // Clearing makes each line count once, however often the log is drained.
    Log::ClearCaptured();
}

void SceneSoak::RideFrames(int frames, SoakResult& result) {
    // Measured once per stretch; ground that appears during it is not taken in until the next
    // call.
    const WorldExtent world = WorldExtent::Of(engine_->scene());
    for (int f = 0; f < frames; ++f) {
        engine_->Frame(kFrame);
        for (BikeWatch& watch : watches_) watch.Check(world, kFrame, scene_.name, result);
        result.peakObjects = std::max(result.peakObjects, engine_->scene().objects().size());
        // Drains at frames 0, 60, 120 and so on, which keeps the captured log short; the call
        // after the loop takes what is left.
        if (f % kFramesPerSecond == 0) DrainLog(result);
    }
    DrainLog(result);
}

void SceneSoak::Settle(SoakResult& result) {
    int recovered = 0;
    for (BikeWatch& watch : watches_) recovered += watch.Recover() ? 1 : 0;
    // With no crash to end, no extra frame is stepped.
    if (recovered == 0) return;
    result.resets += recovered;
    // The ragdolls go at the end of a frame.
    engine_->Frame(kFrame);
}

SoakResult SceneSoak::Run(std::string& skipped) {
    SoakResult result;
    Log::BeginCapture();
    std::string error;
    if (!Load(error)) {
        result.Fault(scene_.name + ": " + error);
        Log::EndCapture();
        return result;
    }
    // A scene may create its bike in its first frames (a spawn point), not in the file.
    engine_->Frame(kFrame);
    std::vector<Kestrel::KestrelBikeController*> bikes;
    engine_->scene().FindObjectsOfType(bikes);
    for (Kestrel::KestrelBikeController* bike : bikes) watches_.emplace_back(*bike);
    if (watches_.empty()) {
        skipped = "no Kestrel bike";
        Log::EndCapture();
        return result;
    }
    // Set only once a bike is found, so failed and skipped scenes do not count as ridden.
    result.scenes = 1;
    // One frame has already run. For 60 s that leaves 3599: the default warm-up of 10 s takes 600
    // and the measured stretch 2999. A 3 s run has 179 frames, fewer than its 5 s warm-up, so min
    // gives them all to the warm-up and the second stretch is empty.
    const int total = int(std::lround(options_.seconds * kFramesPerSecond)) - 1;
    const int warmup = std::min(total, int(std::lround(options_.warmup() * kFramesPerSecond)));
    RideFrames(warmup, result);
    Settle(result);
    const std::size_t objectsAfterWarmup = engine_->scene().objects().size();
    const std::uint64_t residentAfterWarmup = process_memory::ResidentBytes();
    RideFrames(total - warmup, result);
    Settle(result);
    // Converted to signed first: 98 objects after 100 must give -2, not wrap round to a huge
    // size_t.
    result.objectGrowth = long(engine_->scene().objects().size()) - long(objectsAfterWarmup);
    result.residentGrowthMiB =
        std::max(0.0, double(process_memory::ResidentBytes()) - double(residentAfterWarmup)) / kMiB;
    result.simulatedSeconds = double(platform::Time::time());
    // One extra object is a fault, whereas memory has a slack. Fault keeps the first message, so
    // an earlier one from the ride hides both of these.
    if (result.objectGrowth > 0) result.Fault(scene_.name + ": the object count grew after warm-up");
    if (result.residentGrowthMiB > options_.memorySlackMiB)
        result.Fault(scene_.name + ": resident memory grew after warm-up");
    Log::EndCapture();
    return result;
}
